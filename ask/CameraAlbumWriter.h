#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class ALAsset;
class UIImage;
enum class ALAssetOrientation;

// Puts what the camera took into the photo library and hands back the new
// asset, for every screen that opens the camera. A failed write or lookup
// calls nothing: the shot is simply not kept.
class CameraAlbumWriter {
public:
    using AssetBlock = std::function<void(const std::shared_ptr<ALAsset>& asset)>;

    // Written once, turned as the picture shows, so the album never holds a
    // sideways copy of an upright shot.
    static void savePhoto(const UIImage& image, AssetBlock done);
    // A file the album cannot take is dropped.
    static void saveVideo(const QString& path, AssetBlock done);

    static ALAssetOrientation orientationOf(const UIImage& image);
};
