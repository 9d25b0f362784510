/*
 * Backs a library asset with either a file on disk or bytes held in memory, and serves its still
 * image, thumbnail and raw bytes. The factories fill the fields once. stillBytes picks the source
 * (for a video, a separate still), decodeStill scales and crops it, and thumbnail caches the
 * result under a mutex. ALAssetRepresentation reads the same fields through the asset it was made
 * from.
 */
#include "platform/kits/ALAsset.h"

#include "platform/ui/UIScreen.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

ALAssetType ALAsset::typeForFileName(const QString& fileName) {
    static const QStringList photos = {
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
        QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("webp"),
        QStringLiteral("heic"), QStringLiteral("tif"),  QStringLiteral("tiff")};
    static const QStringList videos = {QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"),
                                       QStringLiteral("3gp"), QStringLiteral("avi"), QStringLiteral("mkv")};
    // Matched on the lower-cased suffix, so "IMG.JPG" is a photo; no suffix, or one not listed,
    // gives unknown.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (photos.contains(ext)) return ALAssetType::photo;
    if (videos.contains(ext)) return ALAssetType::video;
    return ALAssetType::unknown;
}

QString ALAsset::urlFor(const QString& identity, const QString& fileName) {
    // The id is derived, not random: the first 16 bytes of the SHA-1 of identity, shaped as an
    // upper-case UUID, so the same identity and file name give the same URL.
    const QByteArray digest = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).left(16);
    const QString id = QUuid::fromRfc4122(digest).toString(QUuid::WithoutBraces).toUpper();
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return QStringLiteral("assets-library://asset/asset.%1?id=%2&ext=%1").arg(ext, id);
}

std::shared_ptr<ALAsset> ALAsset::fromFile(const QString& url, const QString& path, const QDateTime& date,
                                           const QString& sidecar) {
    // Owned by a shared_ptr from the start, which the shared_from_this in defaultRepresentation
    // needs.
    std::shared_ptr<ALAsset> a(new ALAsset);
    a->url_ = url;
    a->path_ = path;
    a->fileName_ = QFileInfo(path).fileName();
    a->type_ = typeForFileName(a->fileName_);
    a->date_ = date;
    a->sidecar_ = sidecar;
    return a;
}

std::shared_ptr<ALAsset> ALAsset::fromData(const QString& url, const QString& fileName,
                                           const QByteArray& data, const QDateTime& date,
                                           const UIImage& videoStill) {
    std::shared_ptr<ALAsset> a(new ALAsset);
    a->url_ = url;
    // Only the last path component is kept, and path_ stays empty; inMemory_ makes every reader
    // use data_ instead.
    a->fileName_ = QFileInfo(fileName).fileName();
    a->type_ = typeForFileName(a->fileName_);
    a->date_ = date;
    a->data_ = data;
    a->videoStill_ = videoStill;
    a->inMemory_ = true;
    return a;
}

ALAssetRepresentation ALAsset::defaultRepresentation() const {
    return ALAssetRepresentation(shared_from_this());
}

QByteArray ALAsset::stillBytes() const {
    // A video is never decoded itself. Its still comes from the in-memory image as PNG or from the
    // sidecar file, and is empty when neither exists or the file cannot be opened.
    if (type_ == ALAssetType::video) {
        if (inMemory_) return videoStill_.isNull() ? QByteArray() : videoStill_.pngData();
        QFile f(sidecar_);
        return (!sidecar_.isEmpty() && f.open(QIODevice::ReadOnly)) ? f.readAll() : QByteArray();
    }
    if (inMemory_) return data_;
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

UIImage ALAsset::decodeStill(QSize fit, bool squareCrop) const {
    QByteArray bytes = stillBytes();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Applies the file's orientation on read. The size reported beforehand is unrotated, so a 90°
    // turn swaps it to the displayed shape.
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (size.isValid() && !size.isEmpty()) {
        // Fit keeps the whole picture, while square crop expands it so the short side fills the
        // box. Example: 4000×3000 into 200×200 gives 200×150 for fit and 266×200 for crop.
        const QSize target =
            size.scaled(fit, squareCrop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        // Only ever shrinks: a picture already smaller than the target is read at full size.
        if (target.width() < size.width()) {
            // The reader scales before it turns the picture.
            QSize scaled = target;
            // So the target is turned back into the file's frame when a 90° turn is pending.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90) scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (squareCrop) {
        const int side = qMin(image.width(), image.height());
        // Centre crop to a square; with an odd leftover, the extra pixel falls on the right or
        // bottom.
        image = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
        // Only the width is compared with fit, and the resize is to the whole box, so a smaller
        // picture is enlarged too.
        if (side != fit.width()) image = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Scale 1; thumbnail and fullScreenImage re-wrap the pixels with their own scale.
    return UIImage(image, 1);
}

UIImage ALAsset::thumbnail() const {
    // The lock covers both the check and the decode, so concurrent first calls decode once and
    // share the cached tile.
    std::lock_guard lock(mutex_);
    if (!thumbnail_.isNull()) return thumbnail_;
    UIImage still = decodeStill(QSize(kThumbnailPixels, kThumbnailPixels), true);
    if (still.isNull()) {
        // No still: a dark tile; the grid draws its own marks over it.
        QImage plain(kThumbnailPixels, kThumbnailPixels, QImage::Format_ARGB32_Premultiplied);
        plain.fill(QColor(40, 40, 40));
        // Scale 2 makes the tile half as many points as pixels on each side, the same as a decoded
        // thumbnail.
        thumbnail_ = UIImage(plain, 2);
    } else {
        thumbnail_ = UIImage(still.cgImage(), 2);
    }
    return thumbnail_;
}

// ---- Representation.

QString ALAssetRepresentation::filename() const {
    return asset_->fileName_;
}

qint64 ALAssetRepresentation::size() const {
    if (asset_->inMemory_) return asset_->data_.size();
    return QFileInfo(asset_->path_).size();
}

QString ALAssetRepresentation::url() const {
    return asset_->url_;
}

Result<qint64> ALAssetRepresentation::getBytes(char* buffer, qint64 offset, qint64 length) const {
    // Negative offsets or lengths are rejected, as is a null buffer when bytes are wanted; a zero
    // length with a null buffer is allowed.
    if (offset < 0 || length < 0 || (length > 0 && !buffer))
        return Error(QStringLiteral("ALAssetsLibraryErrorDomain"), -1, QStringLiteral("invalid range"));
    if (asset_->inMemory_) {
        const qint64 total = asset_->data_.size();
        // Reading at or past the end is not an error: it gives 0 bytes.
        if (offset >= total) return qint64(0);
        // Clamped to what is left. Example: 100 bytes, offset 90 and length 50 copy 10 bytes.
        const qint64 n = qMin(length, total - offset);
        memcpy(buffer, asset_->data_.constData() + offset, size_t(n));
        return n;
    }
    QFile f(asset_->path_);
    if (!f.open(QIODevice::ReadOnly))
        return Error(QStringLiteral("ALAssetsLibraryErrorDomain"), -3300,
                     QStringLiteral("The asset cannot be read"));
    if (offset >= f.size()) return qint64(0);
    if (!f.seek(offset))
        return Error(QStringLiteral("ALAssetsLibraryErrorDomain"), -3300,
                     QStringLiteral("The asset cannot be read"));
    const qint64 n = f.read(buffer, length);
    if (n < 0)
        return Error(QStringLiteral("ALAssetsLibraryErrorDomain"), -3300,
                     QStringLiteral("The asset cannot be read"));
    return n;
}

UIImage ALAssetRepresentation::fullScreenImage() const {
    const CGRect px = UIScreen::mainScreen().nativeBounds();
    const CGFloat scale = UIScreen::mainScreen().scale();
    // Fits within the screen's native bounds, truncated to whole pixels, then takes the screen
    // scale so its size in points matches the screen.
    UIImage image = asset_->decodeStill(QSize(int(px.size.width), int(px.size.height)), false);
    return image.isNull() ? image : UIImage(image.cgImage(), scale);
}
