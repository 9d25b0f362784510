/*
 * Copies photo-library assets into the caches folder under names derived from their URLs.
 * writeToCache picks imageWithUrl or videoWithUrl by the asset's type; both go through
 * copyAssetAtUrl, which looks the asset up, runs copyPhoto or copyVideo on the background queue
 * through a ByteSource, and reports the path, or a null one, on the main thread. Early failures
 * are posted with finishCopyOnMain, so a completion never runs inside the call that started it.
 */
#include "ask/ALAssetExtension.h"

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsLibrary.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <vector>

namespace ALAssetExtension {

namespace {

using Copier = bool (*)(const ByteSource&, const QString&);

// The reader holds its own copy of the representation, so the worker can keep reading after this
// function returns.
ByteSource byteSourceOfAsset(const std::shared_ptr<ALAsset>& asset) {
    const ALAssetRepresentation rep = asset->defaultRepresentation();
    ByteSource source;
    source.size = rep.size();
    source.read = [rep](char* buffer, qint64 offset, qint64 length) {
        return rep.getBytes(buffer, offset, length);
    };
    return source;
}

// Posted, not called: a failure found at once still reaches the caller after its call returns;
// with no completion nothing is posted.
void finishCopyOnMain(const CompleteBlock& completion, const QString& path) {
    if (completion) MainQueue::async([completion, path] { completion(path); });
}

// Looks the asset up (the library answers on the main thread), copies it on
// the background queue and hands the path (null on failure) to the main queue.
void copyAssetAtUrl(const QString& url, const QString& folder, const QString& fileName, Copier copier,
                    CompleteBlock completion) {
    if (url.isEmpty()) {
        finishCopyOnMain(completion, {});
        return;
    }
    // Worked example: fileName "IMG_1.JPG" gives "<hex digest of the URL>.JPG" inside folder.
    const QString path = folder + QLatin1Char('/') + cachedFileName(url, fileName);
    auto library = ALAssetsLibrary::shared();
    if (!library) {
        finishCopyOnMain(completion, {});
        return;
    }
    library->assetForURL(
        url,
        [path, copier, completion](const std::shared_ptr<ALAsset>& asset) {
            if (!asset) {
                finishCopyOnMain(completion, {});
                return;
            }
            // Shared by the two closures: the copy sets it, the completion step reads it.
            auto copied = std::make_shared<bool>(false);
            BackgroundQueue::run(
                [asset, path, copier, copied] { *copied = copier(byteSourceOfAsset(asset), path); },
                [path, copied, completion] {
                    if (completion) completion(*copied ? path : QString());
                });
        },
        [completion](const Error& error) {
            // A failed lookup is only logged; the caller sees a null path.
            qCDebug(logUi) << "asset lookup failed:" << error.message;
            finishCopyOnMain(completion, {});
        });
}

}  // namespace

QString photoFolder() {
    return Sandbox::cachesDir() + QStringLiteral("/OriginalPhotoImages");
}

QString videoFolder() {
    return Sandbox::cachesDir() + QStringLiteral("/VideoURL");
}

// Stripping both separators drops any folder, so "../x.png" keeps only "png"; "clip.jpeg2" has a
// six-character extension and yields the bare digest.
QString cachedFileName(const QString& url, const QString& fileName) {
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
    // Only the base name's extension, and only a plain one, survives.
    const QString base = fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return digest;
    const QString ext = base.mid(dot + 1);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    // The extension keeps its case; "JPG" stays "JPG".
    return plain.match(ext).hasMatch() ? digest + QLatin1Char('.') + ext : digest;
}

bool copyPhoto(const ByteSource& source, const QString& path) {
    if (source.size < 0 || !source.read) return false;
    // A size of 0 needs a read of 0 bytes and writes an empty file.
    QByteArray bytes(source.size, Qt::Uninitialized);
    const Result<qint64> read = source.read(bytes.data(), 0, source.size);
    if (!read || *read != source.size) {
        qCDebug(logUi) << "photo copy: short or failed read";
        return false;
    }
    return atomic_file::write(path, bytes);
}

bool copyVideo(const ByteSource& source, const QString& path) {
    if (!source.read) return false;
    // The parent folder is made first, since opening the file would not make it.
    if (!atomic_file::makeFolder(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !atomic_file::makePrivate(path)) {
        qCDebug(logUi) << "video copy: target cannot be opened";
        return false;
    }
    bool ok = true;
    // A size of 0 skips reading and leaves an empty file that counts as a copy.
    if (source.size != 0) {
        std::vector<char> buffer(static_cast<size_t>(kVideoChunk));
        qint64 offset = 0;
        // The loop stops when the reader reports 0, not at size; a 2.5 MiB video reads 1 MiB, 1
        // MiB, 0.5 MiB, then 0.
        for (;;) {
            const Result<qint64> read = source.read(buffer.data(), offset, kVideoChunk);
            if (!read || *read < 0) {
                ok = false;
                break;
            }
            if (*read == 0) break;
            // A short write fails the copy as well.
            if (file.write(buffer.data(), *read) != *read) {
                ok = false;
                break;
            }
            offset += *read;
        }
    }
    file.close();
    // Closing flushes, so an error found only then still fails the copy.
    if (ok && file.error() != QFileDevice::NoError) ok = false;
    // A partial copy must not be mistaken for the video.
    if (!ok) QFile::remove(path);
    return ok;
}

void imageWithUrl(const QString& url, const QString& fileName, CompleteBlock completion) {
    copyAssetAtUrl(url, photoFolder(), fileName, &copyPhoto, std::move(completion));
}

void videoWithUrl(const QString& url, const QString& fileName, CompleteBlock completion) {
    copyAssetAtUrl(url, videoFolder(), fileName, &copyVideo, std::move(completion));
}

void writeToCache(const std::shared_ptr<ALAsset>& asset, CompleteBlock completion) {
    if (!asset) {
        finishCopyOnMain(completion, {});
        return;
    }
    const ALAssetRepresentation rep = asset->defaultRepresentation();
    switch (asset->type()) {
        case ALAssetType::photo:
            imageWithUrl(rep.url(), rep.filename(), std::move(completion));
            break;
        case ALAssetType::video:
            videoWithUrl(rep.url(), rep.filename(), std::move(completion));
            break;
        // Any other type ends here without calling the completion.
        case ALAssetType::unknown:
            break;
    }
}

}  // namespace ALAssetExtension
