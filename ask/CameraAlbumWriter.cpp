/*
 * Writes camera photos and videos to the saved-photos album through the shared assets library. It
 * then looks the new asset up by the URL the write returns and hands it to the caller. Both paths
 * end in lookUp, which calls done only with a non-null asset. The library is captured in the write
 * callbacks, so the lookup uses the same instance that did the write.
 */
#include "ask/CameraAlbumWriter.h"

#include "platform/foundation/Log.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsLibrary.h"

namespace {

void lookUp(const std::shared_ptr<ALAssetsLibrary>& library, const QString& url,
            CameraAlbumWriter::AssetBlock done) {
    // The failure block is empty, so a lookup that fails calls nothing.
    library->assetForURL(url,
                         [done = std::move(done)](const std::shared_ptr<ALAsset>& asset) {
                             if (asset && done) done(asset);
                         },
                         {});
}

}  // namespace

ALAssetOrientation CameraAlbumWriter::orientationOf(const UIImage& image) {
    return ALAssetsLibrary::orientationOf(image.imageOrientation());
}

void CameraAlbumWriter::savePhoto(const UIImage& image, AssetBlock done) {
    auto library = ALAssetsLibrary::shared();
    // Without a shared library nothing is written and done is never called.
    if (!library) return;
    library->writeImageToSavedPhotosAlbum(
        image, orientationOf(image),
        [library, done = std::move(done)](const QString& url, const std::optional<Error>& error) {
            // A photo write error is logged under the UI category with the library's message;
            // video errors at saveVideo are dropped without a log.
            if (error) {
                qCDebug(logUi).noquote()
                    << QStringLiteral("保存图片过程中发生错误，错误信息:%1").arg(error->message);
                return;
            }
            lookUp(library, url, done);
        });
}

void CameraAlbumWriter::saveVideo(const QString& path, AssetBlock done) {
    auto library = ALAssetsLibrary::shared();
    // Files the album reports as incompatible are never written.
    if (!library || !library->videoAtPathIsCompatibleWithSavedPhotosAlbum(path)) return;
    library->writeVideoAtPathToSavedPhotosAlbum(
        path, [library, done = std::move(done)](const QString& url, const std::optional<Error>& error) {
            if (error) return;
            lookUp(library, url, done);
        });
}
