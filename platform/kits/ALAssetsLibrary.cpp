/*
 * Holds what every photo library backend inherits: the two error values in one domain, the map
 * from an image's orientation to the written bitmap's, a default video check by file, and
 * saveImage, which goes through writeImageToSavedPhotosAlbum. The app's library sits in a
 * function-local pointer behind a mutex; shared() builds a LocalAssetsLibrary on first use and
 * setShared() swaps it.
 */
#include "platform/kits/ALAssetsLibrary.h"

#include "platform/kits/ALAsset.h"
#include "platform/kits/LocalAssetsLibrary.h"

#include <QtCore/QFileInfo>
#include <mutex>

const QString ALAssetsLibrary::errorDomain = QStringLiteral("ALAssetsLibraryErrorDomain");

Error ALAssetsLibrary::deniedError() {
    return Error(errorDomain, -3312, QStringLiteral("Global denied access"));
}

Error ALAssetsLibrary::notFoundError() {
    return Error(errorDomain, -1, QStringLiteral("No asset at this URL"));
}

// Each case maps to the value of the same name; a value outside the enum falls through to up.
ALAssetOrientation ALAssetsLibrary::orientationOf(UIImageOrientation orientation) {
    switch (orientation) {
        case UIImageOrientation::up:
            return ALAssetOrientation::up;
        case UIImageOrientation::down:
            return ALAssetOrientation::down;
        case UIImageOrientation::left:
            return ALAssetOrientation::left;
        case UIImageOrientation::right:
            return ALAssetOrientation::right;
        case UIImageOrientation::upMirrored:
            return ALAssetOrientation::upMirrored;
        case UIImageOrientation::downMirrored:
            return ALAssetOrientation::downMirrored;
        case UIImageOrientation::leftMirrored:
            return ALAssetOrientation::leftMirrored;
        case UIImageOrientation::rightMirrored:
            return ALAssetOrientation::rightMirrored;
    }
    return ALAssetOrientation::up;
}

ALAssetsLibrary::~ALAssetsLibrary() = default;

// Checks the file itself and types it only by its extension: a directory, an unreadable path or a
// zero-byte file fails before the type is asked.
bool ALAssetsLibrary::videoAtPathIsCompatibleWithSavedPhotosAlbum(const QString& path) const {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() > 0 &&
           ALAsset::typeForFileName(info.fileName()) == ALAssetType::video;
}

void ALAssetsLibrary::saveImage(const UIImage& image, std::function<void()> success,
                                std::function<void(const Error&)> failure) {
    // The display image replaces the stored bitmap, keeping the scale, so the bitmap is written
    // already as shown and the orientation passed is up. A null image goes through unchanged.
    const UIImage shown = image.isNull() ? image : UIImage(image.displayImage(), image.scale());
    writeImageToSavedPhotosAlbum(shown, ALAssetOrientation::up,
                                 [success = std::move(success), failure = std::move(failure)](
                                     const QString&, const std::optional<Error>& error) {
                                     if (error) {
                                         if (failure) failure(*error);
                                     } else if (success) {
                                         success();
                                     }
                                 });
}

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ALAssetsLibrary>& sharedLibrary() {
    static std::shared_ptr<ALAssetsLibrary> library;
    return library;
}

}  // namespace

std::shared_ptr<ALAssetsLibrary> ALAssetsLibrary::shared() {
    std::lock_guard lock(sharedMutex());
    auto& library = sharedLibrary();
    // Made lazily under the lock, so concurrent first calls get one instance; after
    // setShared(nullptr) the next call builds a new local library.
    if (!library) library = std::make_shared<LocalAssetsLibrary>();
    return library;
}

void ALAssetsLibrary::setShared(std::shared_ptr<ALAssetsLibrary> library) {
    std::lock_guard lock(sharedMutex());
    sharedLibrary() = std::move(library);
}
