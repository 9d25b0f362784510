#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class ALAsset;
class ImagePickerController;
class UIScrollView;

enum class ImagePickerMediaType { photo, video };
// Where the picker's pictures come from.
enum class ImagePickerSourceType { camera, photoLibrary };

// What the camera hands back: a photo (original and edited image; editing is
// allowed and the edited image is the original) or a recorded video file.
struct ImagePickerResult {
    ImagePickerMediaType mediaType = ImagePickerMediaType::photo;
    UIImage originalImage;
    UIImage editedImage;
    QString mediaURL;  // a video: a file of its own in the caches folder
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerDidFinishPicking(ImagePickerController& picker,
                                             const ImagePickerResult& result) = 0;
    virtual void imagePickerDidCancel(ImagePickerController& picker) = 0;
};

// The camera picker stand-in, presented modally. There is no camera here: a
// "shot" is chosen from a folder of pictures or videos (the setting
// "camera.folder", by default "Camera" in the sandbox), or scripted by a test
// with scriptNextResult / scriptNextCancel, answered as soon as the picker has
// appeared. With the photo library as its source it offers the library's
// photos instead (ALAssetsLibrary::shared(), its first group, "all"), and
// says so on the screen when the library refuses access or holds none. The delegate (held weakly) gets
// exactly one answer per presentation, so a picker kept by its presenter serves every opening; the presenter
// dismisses the picker.
class ImagePickerController : public UIViewController {
public:
    static std::shared_ptr<ImagePickerController> create();

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType type) { sourceType_ = type; }
    ImagePickerMediaType mediaType() const { return mediaType_; }
    void setMediaType(ImagePickerMediaType type) { mediaType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    static QString folder();
    // The files of the folder this picker offers, oldest first, by extension
    // (photos: png, jpg, jpeg; videos: mp4, mov, m4v).
    QStringList candidates() const;

    // The library's photos in library order, answered on the main thread
    // later; none when the library refuses access.
    using LibraryPhotos = std::optional<QList<std::shared_ptr<ALAsset>>>;
    static void loadLibraryPhotos(std::function<void(const LibraryPhotos& photos)> done);
    // What a library picker shows, once the library answered.
    const LibraryPhotos& libraryPhotos() const { return libraryPhotos_; }

    // What the user's taps do.
    void pick(const QString& path);
    void pickAsset(const std::shared_ptr<ALAsset>& asset);
    void cancel();

    // The next picker to appear answers with this instead of waiting.
    static void scriptNextResult(const ImagePickerResult& result);
    static void scriptNextCancel();
    static void clearScript();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    ImagePickerController() = default;
    void answer(const std::optional<ImagePickerResult>& result);
    struct Tile {
        QString name;
        UIImage picture;  // none: the name is shown instead
        std::function<void(ImagePickerController&)> tap;
    };
    // The grid under the title bar, or `empty` in its place when there are no tiles.
    void showTiles(const QList<Tile>& tiles, const QString& empty);
    void showLibrary(const LibraryPhotos& photos);

    ImagePickerSourceType sourceType_ = ImagePickerSourceType::camera;
    LibraryPhotos libraryPhotos_;
    std::shared_ptr<UIScrollView> grid_;
    ImagePickerMediaType mediaType_ = ImagePickerMediaType::photo;
    bool allowsEditing_ = false;
    bool answered_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};
