#pragma once

#include "platform/foundation/Result.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <memory>
#include <mutex>

class ALAsset;

enum class ALAssetType { photo, video, unknown };

// The default representation of an asset: its file.
class ALAssetRepresentation {
public:
    // The file name, a base name only (never a path).
    QString filename() const;
    qint64 size() const;
    QString url() const;
    // Copies up to `length` bytes from `offset` into `buffer`: the count
    // copied (0 at or past the end), or an error when the file cannot be read.
    Result<qint64> getBytes(char* buffer, qint64 offset, qint64 length) const;
    // The picture fitted into the main screen's pixels (never enlarged);
    // for a video its thumbnail's source. None when it cannot be decoded.
    UIImage fullScreenImage() const;

private:
    friend class ALAsset;
    explicit ALAssetRepresentation(std::shared_ptr<const ALAsset> asset) : asset_(std::move(asset)) {}
    std::shared_ptr<const ALAsset> asset_;
};

// One picture or video of the photo library. Made by a library; immutable
// apart from the thumbnail it decodes once. Safe to read from any thread.
class ALAsset : public std::enable_shared_from_this<ALAsset> {
public:
    // The type by the file's extension.
    static ALAssetType typeForFileName(const QString& fileName);
    // A stable URL for an asset known by `identity` (e.g. its path in the
    // library): "assets-library://asset/asset.JPG?id=<UUID>&ext=JPG".
    static QString urlFor(const QString& identity, const QString& fileName);

    // An asset backed by a file; `sidecar` (may be empty) is the still image
    // shown for a video.
    static std::shared_ptr<ALAsset> fromFile(const QString& url, const QString& path, const QDateTime& date,
                                             const QString& sidecar = {});
    // An asset held in memory (fake libraries).
    static std::shared_ptr<ALAsset> fromData(const QString& url, const QString& fileName,
                                             const QByteArray& data, const QDateTime& date,
                                             const UIImage& videoStill = {});

    ALAssetType type() const { return type_; }
    QString url() const { return url_; }
    QDateTime date() const { return date_; }
    ALAssetRepresentation defaultRepresentation() const;

    // A square picture, centre-cropped, 150 pixels at scale 2. Videos show
    // their sidecar still or a dark placeholder.
    UIImage thumbnail() const;
    UIImage fullScreenImage() const { return defaultRepresentation().fullScreenImage(); }

    static constexpr int kThumbnailPixels = 150;

private:
    friend class ALAssetRepresentation;
    ALAsset() = default;

    // The bytes of the picture to show: the file for a photo, the still for a video.
    QByteArray stillBytes() const;
    UIImage decodeStill(QSize fitPixels, bool squareCrop) const;

    ALAssetType type_ = ALAssetType::unknown;
    QString url_;
    QString fileName_;
    QDateTime date_;
    QString path_;     // file-backed
    QString sidecar_;  // file-backed video still
    QByteArray data_;  // memory-backed
    UIImage videoStill_;
    bool inMemory_ = false;

    mutable std::mutex mutex_;
    mutable UIImage thumbnail_;
};
