#pragma once

#include "platform/kits/ALAssetsLibrary.h"

// The photo library as a folder: the setting "album.folder", by default
// "PhotoLibrary" in the sandbox. Each direct subfolder is a group (with what
// lies below it); "all" holds every asset. Hidden files and folders are not
// assets; a video's still is the hidden sidecar ".<name>.jpg" or
// ".<name>.png" next to it. Type by extension: photos jpg jpeg png gif bmp
// webp heic tif tiff, videos mov mp4 m4v 3gp avi mkv, other files are of
// type unknown. New pictures and videos go into the top folder as
// IMG_0001.JPG (PNG when the picture has transparency) or VID_0001.<ext>;
// names are never reused over an existing file.
// Access is refused while the setting "album.denied" is true. Reading and
// writing run on the background queue.
class LocalAssetsLibrary : public ALAssetsLibrary {
public:
    // An empty folder means the setting, then the default (looked up per call).
    explicit LocalAssetsLibrary(QString folder = {});

    QString folder() const;

    void enumerateGroups(GroupsCompletion result, Failure failure) override;
    void assetForURL(const QString& url, AssetResult result, Failure failure) override;
    void writeImageToSavedPhotosAlbum(const UIImage& image, ALAssetOrientation orientation,
                                      WriteCompletion completion) override;
    void writeVideoAtPathToSavedPhotosAlbum(const QString& path, WriteCompletion completion) override;

private:
    bool denied() const;
    QString fixed_;
};
