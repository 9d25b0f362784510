/*
 * Serves an asset library from a folder on disk: every visible file is an asset, each direct
 * subfolder a group, and an "all" group holds everything. Each call first checks the
 * "album.denied" setting and fails on the main queue when it is set; otherwise it resolves the
 * folder on the calling thread, does the file work inside runInBackground and passes the outcome
 * to the completion. Every read rescans the folder, so it sees the current files at the cost of a
 * full walk. Writes go to a hidden temporary file that is then renamed to the next free IMG_ or
 * VID_ number.
 */
#include "platform/kits/LocalAssetsLibrary.h"

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsGroup.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtGui/QImageWriter>
#include <QtGui/QTransform>
#include <algorithm>

namespace {

// One scanned file: its group, its path relative to the root, its UTC modification time and the
// asset built from it.
struct Found {
    QString group;  // the direct subfolder, or empty for the top folder
    QString relative;
    QDateTime time;
    std::shared_ptr<ALAsset> asset;
};

QString sidecarFor(const QFileInfo& file) {
    for (const char* ext : {"jpg", "png"}) {
        const QString path =
            file.absolutePath() + QStringLiteral("/.") + file.fileName() + u'.' + QLatin1String(ext);
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

QList<Found> scan(const QString& root) {
    QList<Found> out;
    const QDir top(root);
    QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = top.relativeFilePath(info.absoluteFilePath());
        // Drops paths that leave the root and any path with a part starting with a dot, which
        // hides sidecar stills and unfinished .incoming- files from the library.
        if (relative.startsWith(QLatin1String("..")) || relative.contains(QLatin1String("/.")) ||
            relative.startsWith(u'.'))
            continue;  // hidden files and folders, and anything outside
        const qsizetype slash = relative.indexOf(u'/');
        Found f;
        // Only the first path part names the group, so a/b/c.jpg belongs to group a and to no
        // group b.
        f.group = slash < 0 ? QString() : relative.left(slash);
        f.relative = relative;
        f.time = info.lastModified().toUTC();
        const QString url = ALAsset::urlFor(relative, info.fileName());
        const QString sidecar =
            ALAsset::typeForFileName(info.fileName()) == ALAssetType::video ? sidecarFor(info) : QString();
        f.asset = ALAsset::fromFile(url, info.absoluteFilePath(), f.time, sidecar);
        out.append(std::move(f));
    }
    // Oldest first; equal times fall back to the relative path, so the order is the same on every
    // scan.
    std::sort(out.begin(), out.end(), [](const Found& a, const Found& b) {
        if (a.time != b.time) return a.time < b.time;
        return a.relative < b.relative;
    });
    return out;
}

// Turns the stored bitmap so it looks upright. upMirrored is a horizontal flip and downMirrored a
// vertical flip alone; the left and right mirrored cases flip horizontally and then rotate like
// their plain counterparts.
QImage oriented(const QImage& bitmap, ALAssetOrientation o) {
    QTransform t;
    QImage source = bitmap;
    switch (o) {
        case ALAssetOrientation::up:
            return bitmap;
        case ALAssetOrientation::down:
            t.rotate(180);
            break;
        case ALAssetOrientation::left:
            t.rotate(-90);
            break;
        case ALAssetOrientation::right:
            t.rotate(90);
            break;
        case ALAssetOrientation::upMirrored:
            return bitmap.mirrored(true, false);
        case ALAssetOrientation::downMirrored:
            return bitmap.mirrored(false, true);
        case ALAssetOrientation::leftMirrored:
            source = bitmap.mirrored(true, false);
            t.rotate(-90);
            break;
        case ALAssetOrientation::rightMirrored:
            source = bitmap.mirrored(true, false);
            t.rotate(90);
            break;
    }
    return source.transformed(t);
}

// Moves `temp` to the first free "<prefix>_NNNN.<ext>" in `folder`; never
// over an existing file. Empty on failure (the temporary file is removed).
QString claimName(const QString& folder, const QString& temp, const QString& prefix, const QString& ext) {
    // The next number is one past the highest already used, so gaps are not refilled: with
    // IMG_0002 and IMG_0007 present it starts at 8.
    const QRegularExpression pattern(QStringLiteral("^%1_(\\d+)\\.").arg(prefix));
    int next = 1;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const auto m = pattern.match(name);
        if (m.hasMatch()) next = qMax(next, m.captured(1).toInt() + 1);
    }
    // rename fails rather than replace an existing file, so a name taken meanwhile moves on to the
    // next number; a failure with the target still absent stops at once. Numbers are padded to
    // four digits and simply grow wider past 9999.
    for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
        const QString target =
            folder + QStringLiteral("/%1_%2.%3").arg(prefix).arg(next, 4, 10, QLatin1Char('0')).arg(ext);
        if (QFile::rename(temp, target)) return target;
        if (!QFileInfo::exists(target)) break;  // failed for another reason
    }
    QFile::remove(temp);
    return {};
}

// The dot prefix keeps an unfinished file out of scan() until claimName renames it.
QString tempPath(const QString& folder) {
    return folder + QStringLiteral("/.incoming-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Error writeError(const QString& what) {
    return Error(ALAssetsLibrary::errorDomain, -3301,
                 QStringLiteral("The asset cannot be written: %1").arg(what));
}

struct WriteOutcome {
    QString url;
    std::optional<Error> error;
};

void answer(std::function<void(const QString&, const std::optional<Error>&)> completion,
            WriteOutcome outcome) {
    if (completion) completion(outcome.url, outcome.error);
}

}  // namespace

LocalAssetsLibrary::LocalAssetsLibrary(QString folder) : fixed_(std::move(folder)) {}

QString LocalAssetsLibrary::folder() const {
    if (!fixed_.isEmpty()) return fixed_;
    const QString set = Settings::string(QStringLiteral("album.folder"));
    return set.isEmpty() ? Sandbox::root() + QStringLiteral("/PhotoLibrary") : set;
}

bool LocalAssetsLibrary::denied() const {
    return Settings::boolean(QStringLiteral("album.denied"));
}

void LocalAssetsLibrary::enumerateGroups(GroupsCompletion result, Failure failure) {
    if (denied()) {
        MainQueue::async([failure] {
            if (failure) failure(deniedError());
        });
        return;
    }
    const QString root = folder();
    runInBackground(
        [root] {
            const QList<Found> found = scan(root);
            QList<std::shared_ptr<ALAsset>> all;
            QMap<QString, QList<std::shared_ptr<ALAsset>>> byFolder;
            for (const Found& f : found) {
                all.append(f.asset);
                if (!f.group.isEmpty()) byFolder[f.group].append(f.asset);
            }
            // Subfolders without visible files still become empty groups; entryList without
            // QDir::Hidden skips dot folders, matching scan().
            for (const QString& sub : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                byFolder[sub];  // empty folders are groups too
            QList<std::shared_ptr<ALAssetsGroup>> groups;
            // The "all" group always comes first, then the subfolder groups in QMap key order.
            groups.append(std::make_shared<ALAssetsGroup>(QStringLiteral("all"), all));
            for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it)
                groups.append(std::make_shared<ALAssetsGroup>(it.key(), it.value()));
            return groups;
        },
        [result](QList<std::shared_ptr<ALAssetsGroup>> groups) {
            if (result) result(groups);
        });
}

void LocalAssetsLibrary::assetForURL(const QString& url, AssetResult result, Failure failure) {
    if (denied()) {
        MainQueue::async([failure] {
            if (failure) failure(deniedError());
        });
        return;
    }
    const QString root = folder();
    runInBackground(
        [root, url] {
            // Each lookup rescans the whole folder and compares full URLs; no match reports
            // notFoundError through the failure callback.
            for (const Found& f : scan(root))
                if (f.asset->url() == url) return f.asset;
            return std::shared_ptr<ALAsset>();
        },
        [result, failure](std::shared_ptr<ALAsset> asset) {
            if (asset) {
                if (result) result(asset);
            } else if (failure) {
                failure(notFoundError());
            }
        });
}

void LocalAssetsLibrary::writeImageToSavedPhotosAlbum(const UIImage& image, ALAssetOrientation orientation,
                                                      WriteCompletion completion) {
    // A null image is reported as a write error even when access is also denied, because the null
    // check chooses the error first.
    if (denied() || image.isNull()) {
        const Error e = image.isNull() ? writeError(QStringLiteral("no image")) : deniedError();
        MainQueue::async([completion, e] { answer(completion, {QString(), e}); });
        return;
    }
    const QString root = folder();
    // The bitmap is captured by value so the background work reads its own QImage rather than the
    // UIImage.
    const QImage bitmap = image.cgImage();
    runInBackground(
        [root, bitmap, orientation]() -> WriteOutcome {
            const QImage shown = oriented(bitmap, orientation);
            bool transparent = false;
            // Only a pixel with alpha below 255 makes the image transparent; an alpha channel that
            // is fully opaque still saves as JPEG.
            if (shown.hasAlphaChannel()) {
                const QImage argb = shown.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < argb.height() && !transparent; ++y) {
                    const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
                    for (int x = 0; x < argb.width(); ++x)
                        if (qAlpha(line[x]) != 255) {
                            transparent = true;
                            break;
                        }
                }
            }
            // Pictures get an upper-case extension, such as IMG_0001.JPG, while videos keep the
            // source's lower-cased suffix.
            const QString ext = transparent ? QStringLiteral("PNG") : QStringLiteral("JPG");
            if (!atomic_file::makeFolder(root))
                return {QString(), writeError(QStringLiteral("no library folder"))};
            const QString temp = tempPath(root);
            QImageWriter writer(temp, transparent ? "png" : "jpeg");
            if (!transparent) writer.setQuality(95);
            // A failed write or permission change removes the partial temporary file before
            // reporting the writer's message.
            if (!writer.write(shown) || !atomic_file::makePrivate(temp)) {
                QFile::remove(temp);
                return {QString(), writeError(writer.errorString())};
            }
            const QString target = claimName(root, temp, QStringLiteral("IMG"), ext);
            if (target.isEmpty()) return {QString(), writeError(QStringLiteral("no free name"))};
            const QString relative = QDir(root).relativeFilePath(target);
            return {ALAsset::urlFor(relative, QFileInfo(target).fileName()), std::nullopt};
        },
        [completion](WriteOutcome outcome) { answer(completion, std::move(outcome)); });
}

void LocalAssetsLibrary::writeVideoAtPathToSavedPhotosAlbum(const QString& path, WriteCompletion completion) {
    // videoAtPathIsCompatibleWithSavedPhotosAlbum decides which files are taken; when both checks
    // fail, denial is the error reported.
    if (denied() || !videoAtPathIsCompatibleWithSavedPhotosAlbum(path)) {
        const Error e = denied() ? deniedError() : writeError(QStringLiteral("not a video the album takes"));
        MainQueue::async([completion, e] { answer(completion, {QString(), e}); });
        return;
    }
    const QString root = folder();
    runInBackground(
        [root, path]() -> WriteOutcome {
            if (!atomic_file::makeFolder(root))
                return {QString(), writeError(QStringLiteral("no library folder"))};
            const QString temp = tempPath(root);
            if (!QFile::copy(path, temp) || !atomic_file::makePrivate(temp)) {
                QFile::remove(temp);
                return {QString(), writeError(QStringLiteral("copy failed"))};
            }
            const QFileInfo source(path);
            const QString target = claimName(root, temp, QStringLiteral("VID"), source.suffix().toLower());
            if (target.isEmpty()) return {QString(), writeError(QStringLiteral("no free name"))};
            // The source video's hidden still, if any, is copied beside the new file under the
            // same naming rule so scan() pairs it with the video; a failed still copy does not
            // fail the write.
            const QString still = sidecarFor(source);
            if (!still.isEmpty()) {
                const QFileInfo t(target);
                const QString stillCopy =
                    t.absolutePath() + QStringLiteral("/.") + t.fileName() + u'.' + QFileInfo(still).suffix();
                if (QFile::copy(still, stillCopy)) atomic_file::makePrivate(stillCopy);
            }
            return {ALAsset::urlFor(QDir(root).relativeFilePath(target), QFileInfo(target).fileName()),
                    std::nullopt};
        },
        [completion](WriteOutcome outcome) { answer(completion, std::move(outcome)); });
}
