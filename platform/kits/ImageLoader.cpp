/*
 * Loads pictures by URL into image views and button slots, and as plain downloads, through a
 * memory cache, a disk cache and an ImageSource. A view load checks the delegate and the URL,
 * answers from memory when it can, and otherwise records an op keyed by its target. Every load of
 * one URL shares one Inflight entry, which reads the disk in the background, then fetches,
 * decodes, writes to disk and applies the picture to every waiting target. A serial ties each
 * background answer to the Inflight that started it, so an answer that arrives after a cancel and
 * a restart only fills the memory cache. Disk is the only state the background jobs touch.
 */
#include "platform/kits/ImageLoader.h"

#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/HttpImageSource.h"
#include "platform/kits/ImageLoaderDelegate.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"

#include <QtCore/QCache>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <cstdio>
#include <mutex>

const QString ImageLoader::errorDomain = QStringLiteral("ImageLoaderErrorDomain");

namespace {

const QString kUrlDomain = QStringLiteral("NSURLErrorDomain");
// 64 MiB, which the memory cache, counting in KiB, holds as 65536.
constexpr qint64 kDefaultMemoryLimit = 64ll * 1024 * 1024;

CGFloat scaleForUrl(const QString& url) {
    const QString name = QUrl(url, QUrl::TolerantMode).fileName();
    if (name.contains(QLatin1String("@3x"))) return 3;
    if (name.contains(QLatin1String("@2x"))) return 2;
    return 1;
}

// Hex SHA-1 of the URL's UTF-8 bytes, always 40 characters, so every URL maps to a flat file name;
// the query is part of the hash.
QString fileNameFor(const QString& url) {
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Bytes of the decoded pixels, never below 1; callers divide by 1024 to get the cache's KiB units.
qint64 costOf(const UIImage& image) {
    return qMax<qint64>(1, image.cgImage().sizeInBytes());
}

}  // namespace

// The disk cache: one file per URL, named by a hash of it. Shared with the
// background jobs; a clear bumps the generation so a write started before it
// does not bring an entry back.
struct ImageLoader::Disk {
    // Set once by the constructor; when empty, the folder is ImageCache inside the caches
    // directory.
    QString fixedFolder;
    mutable std::mutex mutex;
    // Bumped by clearDisk; each write carries the value read when its fetch was answered.
    quint64 generation = 0;

    QString folder() const {
        return fixedFolder.isEmpty() ? Sandbox::cachesDir() + QStringLiteral("/ImageCache") : fixedFolder;
    }
    QString pathFor(const QString& url) const { return folder() + u'/' + fileNameFor(url); }
    quint64 currentGeneration() const {
        std::lock_guard lock(mutex);
        return generation;
    }
    void write(const QString& url, const QByteArray& bytes, quint64 startedAt) {
        std::lock_guard lock(mutex);
        // A clearDisk ran after this write's fetch was answered, so writing would bring back an
        // entry the clear removed.
        if (generation != startedAt) return;
        // A cache entry is not worth a flush to disk: written beside and
        // renamed over, a crash leaves at worst an entry that fails to decode,
        // and such an entry is fetched again.
        const QString target = pathFor(url);
        const QString temp = target + QStringLiteral(".part");
        // Made again on every write because clearDisk removes the whole folder.
        atomic_file::makeFolder(folder());
        QFile f(temp);
        // The file is created owner-only, then made private; a short write counts as a failure.
        const bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                        atomic_file::makePrivate(temp) && f.write(bytes) == bytes.size();
        f.close();
        // On POSIX, rename replaces the target in one step, so a reader sees either the old file
        // or the new one.
        if (!ok ||
            ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
            QFile::remove(temp);
            qCDebug(logKit) << "image cache: an entry cannot be written";
        }
    }
    // Empty for a missing or unreadable file; that decodes to a null image, which afterDisk treats
    // as a miss.
    QByteArray read(const QString& url) const {
        QByteArray bytes;
        if (!atomic_file::read(pathFor(url), &bytes)) return {};
        return bytes;
    }
};

struct ImageLoader::Memory {
    // Costs in KiB keep the totals inside int.
    QCache<QString, UIImage> cache{int(kDefaultMemoryLimit / 1024)};  // cost in KiB
};

// A null source means the default HttpImageSource.
ImageLoader::ImageLoader(std::shared_ptr<ImageSource> source, QString diskFolder)
    : source_(source ? std::move(source) : std::make_shared<HttpImageSource>()),
      disk_(std::make_shared<Disk>()),
      memory_(std::make_unique<Memory>()) {
    disk_->fixedFolder = std::move(diskFolder);
}

// Both maps hold 0 while a fetch that has already been answered is decoding; only real fetch ids
// are passed to cancel.
ImageLoader::~ImageLoader() {
    for (auto& [url, f] : inflight_)
        if (f.fetchId) source_->cancel(f.fetchId);
    for (auto& [id, fetchId] : downloads_)
        if (fetchId) source_->cancel(fetchId);
}

// Built inside a shared_ptr here because start, afterDisk, afterFetch and download need
// weak_from_this; their callbacks hold only weak pointers and do nothing once the loader is gone.
std::shared_ptr<ImageLoader> ImageLoader::create(std::shared_ptr<ImageSource> source, QString diskFolder) {
    auto loader = std::shared_ptr<ImageLoader>(new ImageLoader(std::move(source), std::move(diskFolder)));
    // Decoded pictures are the first thing to give back when memory runs low.
    std::weak_ptr<ImageLoader> weak = loader;
    // The observer captures only a weak pointer, so it never keeps the loader alive.
    NotificationCenter::defaultCenter().addObserver(
        loader->lifetime_, UIApplication::didReceiveMemoryWarningNotification, [weak](const Notification&) {
            if (auto self = weak.lock()) self->clearMemory();
        });
    return loader;
}

namespace {
std::shared_ptr<ImageLoader>& sharedLoader() {
    static std::shared_ptr<ImageLoader> loader;
    return loader;
}
}  // namespace

std::shared_ptr<ImageLoader> ImageLoader::shared() {
    auto& loader = sharedLoader();
    if (!loader) {
        loader = create();
        // Its network objects must go before the application object does,
        // not at static destruction.
        static bool hooked = false;
        // Without an application object no post routine can be registered, and the loader then
        // lives until static destruction; the routine resets hooked so a loader made for a later
        // application is hooked again.
        if (!hooked && QCoreApplication::instance()) {
            hooked = true;
            qAddPostRoutine([] {
                sharedLoader().reset();
                hooked = false;
            });
        }
    }
    return loader;
}

// Installs a loader without the post-routine hook; passing null makes the next shared() create a
// fresh one.
void ImageLoader::setShared(std::shared_ptr<ImageLoader> loader) {
    sharedLoader() = std::move(loader);
}

// ---- View loads.

void ImageLoader::load(const std::shared_ptr<UIImageView>& view, const QString& url,
                       const UIImage& placeholder, Completion completion) {
    if (!view) return;
    // One key per slot: a view has a single slot, a button one per state and kind, so loads for
    // different button states run side by side.
    const TargetKey key{view.get(), 0, Slot::imageView};
    // The placeholder is set first, so a memory hit replaces it within this same call.
    view->setImage(placeholder);
    start(key, view, url, std::move(completion));
}

void ImageLoader::load(const std::shared_ptr<UIButton>& button, UIControlState state, ButtonImage kind,
                       const QString& url, const UIImage& placeholder, Completion completion) {
    if (!button) return;
    const Slot slot = kind == ButtonImage::image ? Slot::buttonImage : Slot::buttonBackground;
    const TargetKey key{button.get(), quint32(state), slot};
    apply(key, *button, placeholder);
    start(key, button, url, std::move(completion));
}

// The slot decides the cast; keys come only from the two load overloads, so the view's type
// matches the slot.
void ImageLoader::apply(const TargetKey& key, UIView& view, const UIImage& image) {
    switch (key.slot) {
        case Slot::imageView:
            static_cast<UIImageView&>(view).setImage(image);
            break;
        case Slot::buttonImage:
            static_cast<UIButton&>(view).setImage(image, UIControlState(key.state));
            break;
        case Slot::buttonBackground:
            static_cast<UIButton&>(view).setBackgroundImage(image, UIControlState(key.state));
            break;
    }
}

void ImageLoader::start(TargetKey key, std::shared_ptr<UIView> view, const QString& url,
                        Completion completion) {
    // Every early failure also cancels the target's previous load, so a stale picture cannot land
    // after the error.
    auto fail = [&](Error e) {
        cancel(key);
        if (completion) completion(UIImage(), e, url);
    };
    if (auto delegate = delegate_.lock()) {
        const DelegateAnswer<bool> allowed = delegate->imageManagerShouldDownloadImage(*this, url);
        // Only an explicit no stops the load; a delegate that gives no answer lets it through.
        if (allowed.has_value() && !*allowed)
            return fail(
                Error(kUrlDomain, -1100, QStringLiteral("The requested URL was not found on this server.")));
    }
    if (url.isEmpty()) return fail(Error(errorDomain, -1, QStringLiteral("Trying to load an empty URL")));
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    // These are the same checks HttpImageSource makes, so a bad URL fails here, synchronously and
    // without a fetch.
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        parsed.host().isEmpty())
        return fail(Error(kUrlDomain, -1002, QStringLiteral("unsupported URL")));

    // A memory hit completes before this call returns.
    if (const UIImage* hit = memory_->cache.object(url)) {
        const UIImage image = *hit;
        cancel(key);
        apply(key, *view, image);
        if (completion) completion(image, std::nullopt, url);
        return;
    }

    // The same picture asked again for the same view (a table reloading its
    // rows): keep the load under way, only its completion is replaced.
    if (auto cur = current_.find(key); cur != current_.end()) {
        auto op = ops_.find(cur->second);
        // This applies only when the target's current op is for the same URL; the old completion
        // is dropped without being called.
        if (op != ops_.end() && op->second.url == url) {
            op->second.completion = std::move(completion);
            op->second.view = view;
            return;
        }
    }
    // Any other load for this target is dropped; its fetch keeps running only if other targets
    // still wait on it.
    cancel(key);

    const quint64 id = nextId_++;
    ops_.emplace(id, Op{key, view, url, std::move(completion)});
    current_[key] = id;

    // A second target asking for a URL that is already loading joins its waiters; only the first
    // one starts the disk read.
    auto found = inflight_.find(url);
    if (found != inflight_.end()) {
        found->second.waiters.push_back(id);
        return;
    }
    Inflight& f = inflight_[url];
    // Each Inflight gets a fresh serial: if it is cancelled and the URL asked again, the old
    // background answer still carries the old serial and is ignored.
    f.serial = nextId_++;
    f.waiters.push_back(id);
    const quint64 serial = f.serial;

    std::weak_ptr<ImageLoader> weak = weak_from_this();
    std::shared_ptr<Disk> disk = disk_;
    const CGFloat scale = scaleForUrl(url);
    // The disk read and the decode run off the main thread; a missing file decodes to a null
    // image.
    runInBackground([disk, url, scale] { return UIImage::imageWithData(disk->read(url), scale); },
                    [weak, url, serial](UIImage image) {
                        if (auto self = weak.lock()) self->afterDisk(url, serial, image);
                    });
}

void ImageLoader::afterDisk(const QString& url, quint64 serial, const UIImage& image) {
    auto it = inflight_.find(url);
    // The Inflight was removed or replaced in the meantime, but a picture read from disk still
    // fills the memory cache.
    if (it == inflight_.end() || it->second.serial != serial) {
        if (!image.isNull()) memory_->cache.insert(url, new UIImage(image), int(costOf(image) / 1024));
        return;
    }
    // A disk hit answers every waiter without a fetch.
    if (!image.isNull()) return finish(url, serial, image, std::nullopt);
    if (it->second.waiters.empty()) {  // every load was cancelled while the disk was read
        inflight_.erase(it);
        return;
    }

    std::weak_ptr<ImageLoader> weak = weak_from_this();
    // From here on, a cancel that empties the waiters also stops the fetch and drops the Inflight.
    it->second.fetchId =
        source_->fetch(QUrl(url, QUrl::TolerantMode), [weak, url, serial](Result<QByteArray> bytes) {
            if (auto self = weak.lock()) self->afterFetch(url, serial, bytes);
        });
}

void ImageLoader::afterFetch(const QString& url, quint64 serial, const Result<QByteArray>& bytes) {
    auto it = inflight_.find(url);
    if (it == inflight_.end() || it->second.serial != serial) return;
    // Zero marks the fetch as answered, so a cancel during the decode no longer calls the source
    // and leaves the Inflight; finish then fills the caches with no one waiting.
    it->second.fetchId = 0;
    if (!bytes) return finish(url, serial, UIImage(), bytes.error());

    std::weak_ptr<ImageLoader> weak = weak_from_this();
    std::shared_ptr<Disk> disk = disk_;
    const QByteArray data = bytes.value();
    const CGFloat scale = scaleForUrl(url);
    // Read now, on the main thread, so a clearDisk between here and the write makes the write
    // skip.
    const quint64 generation = disk->currentGeneration();
    runInBackground(
        [disk, url, data, scale, generation] {
            UIImage image = UIImage::imageWithData(data, scale);
            // Bytes that fail to decode are never written to disk.
            if (!image.isNull()) disk->write(url, data, generation);
            return image;
        },
        [weak, url, serial](UIImage image) {
            auto self = weak.lock();
            if (!self) return;
            if (image.isNull())
                self->finish(url, serial, image,
                             Error(errorDomain, -2, QStringLiteral("The image data cannot be decoded")));
            else
                self->finish(url, serial, image, std::nullopt);
        });
}

void ImageLoader::finish(const QString& url, quint64 serial, const UIImage& image,
                         const std::optional<Error>& error) {
    // The memory cache is filled before the serial check, so even an answer nobody waits for is
    // kept.
    if (!image.isNull()) memory_->cache.insert(url, new UIImage(image), int(costOf(image) / 1024));
    auto it = inflight_.find(url);
    if (it == inflight_.end() || it->second.serial != serial) return;
    // Moved out and erased before any completion runs, so a completion that loads the same URL
    // starts a new Inflight.
    const std::vector<quint64> waiters = std::move(it->second.waiters);
    inflight_.erase(it);

    // Collect first: a completion may start or cancel other loads.
    struct Due {
        TargetKey key;
        std::shared_ptr<UIView> view;
        Completion completion;
    };
    std::vector<Due> due;
    for (quint64 id : waiters) {
        auto op = ops_.find(id);
        if (op == ops_.end()) continue;
        Op o = std::move(op->second);
        ops_.erase(op);
        auto cur = current_.find(o.key);
        // Cleared only when this op is still the target's current one; a newer load for the same
        // target stays.
        if (cur != current_.end() && cur->second == id) current_.erase(cur);
        // A target whose view is gone is dropped, and its completion is not called.
        if (auto view = o.view.lock()) due.push_back({o.key, std::move(view), std::move(o.completion)});
    }
    for (auto& d : due) {
        // On error the placeholder stays, but the completion still runs with the error.
        if (!image.isNull()) apply(d.key, *d.view, image);
        if (d.completion) d.completion(image, error, url);
    }
}

// Removes the target's op and its place among the URL's waiters; the fetch stops only when no
// waiter remains and a fetch id is recorded.
void ImageLoader::cancel(TargetKey key) {
    auto cur = current_.find(key);
    if (cur == current_.end()) return;
    const quint64 id = cur->second;
    current_.erase(cur);
    auto op = ops_.find(id);
    if (op == ops_.end()) return;
    const QString url = op->second.url;
    ops_.erase(op);
    auto it = inflight_.find(url);
    if (it == inflight_.end()) return;
    auto& waiters = it->second.waiters;
    std::erase(waiters, id);
    if (!waiters.empty()) return;
    // Nobody waits any more: stop the fetch. A disk read or decode under way
    // still finishes and fills the caches.
    if (it->second.fetchId) {
        source_->cancel(it->second.fetchId);
        // Without a fetch id, afterDisk or finish removes the Inflight later.
        inflight_.erase(it);
    }
}

void ImageLoader::cancelLoads(const UIView* view) {
    // Keys are collected first because cancel erases from current_.
    std::vector<TargetKey> keys;
    for (auto& [key, id] : current_)
        if (key.view == view) keys.push_back(key);
    for (auto& key : keys) cancel(key);
}

// ---- Plain downloads.

quint64 ImageLoader::download(const QString& url, DownloadCompletion completion) {
    // The id stays in downloads_ until it is answered or cancelled; its value is the source's
    // fetch id, or 0 while the bytes decode.
    const quint64 id = nextId_++;
    std::weak_ptr<ImageLoader> weak = weak_from_this();
    // Shared so that both nested callbacks reach the one completion.
    auto shared = std::make_shared<DownloadCompletion>(std::move(completion));
    const CGFloat scale = scaleForUrl(url);
    downloads_[id] =
        source_->fetch(QUrl(url, QUrl::TolerantMode), [weak, id, shared, scale](Result<QByteArray> bytes) {
            auto self = weak.lock();
            if (!self) return;
            auto it = self->downloads_.find(id);
            if (it == self->downloads_.end()) return;
            if (!bytes) {
                self->downloads_.erase(it);
                // A failed fetch reaches the completion with a null image and empty bytes.
                if (*shared) (*shared)(UIImage(), QByteArray(), bytes.error());
                return;
            }
            // Still listed while it decodes, so a cancel now is still honoured.
            it->second = 0;
            const QByteArray data = bytes.value();
            runInBackground([data, scale] { return UIImage::imageWithData(data, scale); },
                            [weak, id, shared, data](UIImage image) {
                                auto self = weak.lock();
                                // erase returns 0 when cancelDownload ran during the decode, and
                                // then nothing is reported.
                                if (!self || !self->downloads_.erase(id)) return;
                                if (*shared) (*shared)(image, data, std::nullopt);
                            });
        });
    return id;
}

void ImageLoader::cancelDownload(quint64 id) {
    auto it = downloads_.find(id);
    if (it == downloads_.end()) return;
    // A 0 means decoding is under way and there is nothing to cancel at the source; erasing the
    // entry alone silences the result.
    if (it->second) source_->cancel(it->second);
    downloads_.erase(it);
}

// ---- Caches.

UIImage ImageLoader::cachedImage(const QString& url) const {
    // Reads memory only; the disk cache is never consulted here.
    const UIImage* hit = memory_->cache.object(url);
    return hit ? *hit : UIImage();
}

void ImageLoader::clearMemory() {
    memory_->cache.clear();
}

void ImageLoader::setMemoryLimit(qint64 bytes) {
    // Bytes are converted to KiB, rounded down, and a negative limit becomes 0; QCache trims at
    // once to the new limit.
    memory_->cache.setMaxCost(int(qMax<qint64>(0, bytes / 1024)));
}

qint64 ImageLoader::memoryCost() const {
    // Converted back to bytes, so the total is a multiple of 1024 and each entry counts up to 1
    // KiB less than its true size.
    return qint64(memory_->cache.totalCost()) * 1024;
}

QString ImageLoader::diskFolder() const {
    return disk_->folder();
}

qint64 ImageLoader::diskCacheSize() const {
    // Holds the disk mutex so that no write or clear runs while the files are summed.
    std::lock_guard lock(disk_->mutex);
    qint64 total = 0;
    QDirIterator it(disk_->folder(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void ImageLoader::clearDisk() {
    std::lock_guard lock(disk_->mutex);
    // Bumped under the same lock that write takes, so a write that read its generation earlier is
    // skipped even if it runs after the folder is gone.
    ++disk_->generation;
    QDir dir(disk_->folder());
    if (dir.exists() && !dir.removeRecursively())
        qCWarning(logKit) << "image cache: the disk cache cannot be cleared";
}
