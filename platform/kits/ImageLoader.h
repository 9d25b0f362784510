#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Result.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

class ImageLoaderDelegate;
class ImageSource;
class UIButton;
class UIImageView;
class UIView;

// Loads pictures from http(s) URLs into image views and buttons, through a
// memory cache and a disk cache. Main thread only, unless said otherwise.
//
// A view load:
//  1. shows the placeholder (none clears the current image);
//  2. replaces the earlier load into the same view (for buttons: the same
//     state and kind), so a reused cell never shows its old record's picture:
//     the earlier load is cancelled, or, when it was for the same URL, kept
//     going with the new completion instead of the old one;
//  3. asks the delegate's download policy; NO ends the load: no cache is
//     used, nothing is fetched, and the completion gets no image and
//     NSURLErrorDomain -1100;
//  4. an empty URL fails with ImageLoaderErrorDomain -1, a URL that is not
//     http(s) with NSURLErrorDomain -1002;
//  5. a picture in the memory cache is shown at once;
//  6. else the disk cache is read and decoded off the main thread; on a miss
//     the source fetches it (one fetch per URL however many views wait), it
//     is decoded off main, kept on disk and in memory, and shown.
// The completion runs on the main thread after the picture was set, so it may
// replace it with a transformed one (resized, circled, blurred) before the
// next paint. It runs inside load() when the outcome is known at once (steps
// 3-5), later otherwise. A failure leaves the placeholder. A cancelled load,
// or one whose view is gone, calls nothing. Views are held weakly.
//
// Undecodable bytes fail with ImageLoaderErrorDomain -2 and are not cached.
// A file name with "@2x" or "@3x" gives the image that scale, else 1.
class ImageLoader : public std::enable_shared_from_this<ImageLoader> {
public:
    using Completion =
        std::function<void(const UIImage& image, const std::optional<Error>& error, const QString& url)>;
    using DownloadCompletion =
        std::function<void(const UIImage& image, const QByteArray& data, const std::optional<Error>& error)>;
    enum class ButtonImage { image, backgroundImage };

    static const QString errorDomain;  // "ImageLoaderErrorDomain"

    // A loader over `source` (an HttpImageSource when null) keeping its disk
    // cache in `diskFolder` (when empty: "ImageCache" in the current
    // sandbox's caches folder, looked up on each use).
    static std::shared_ptr<ImageLoader> create(std::shared_ptr<ImageSource> source = {},
                                               QString diskFolder = {});
    ~ImageLoader();

    // The app's loader; made on first use.
    static std::shared_ptr<ImageLoader> shared();
    static void setShared(std::shared_ptr<ImageLoader> loader);

    void setDelegate(std::weak_ptr<ImageLoaderDelegate> delegate) { delegate_ = std::move(delegate); }

    void load(const std::shared_ptr<UIImageView>& view, const QString& url, const UIImage& placeholder = {},
              Completion completion = {});
    void load(const std::shared_ptr<UIButton>& button, UIControlState state, ButtonImage kind,
              const QString& url, const UIImage& placeholder = {}, Completion completion = {});
    // Cancels every load into the view (all states and kinds of a button).
    void cancelLoads(const UIView* view);

    // A plain download: no policy, no caches. The completion runs on the main
    // thread with the picture (none when the bytes do not decode), the bytes
    // and an error on failure. Returns an id for cancelDownload(); a
    // cancelled download calls nothing, even when its bytes were already
    // being decoded.
    quint64 download(const QString& url, DownloadCompletion completion);
    void cancelDownload(quint64 id);

    // Memory cache. Emptied by clearMemory(): on the application's memory
    // warning (its notification on the default centre), and when screens ask.
    UIImage cachedImage(const QString& url) const;
    void clearMemory();
    void setMemoryLimit(qint64 bytes);
    qint64 memoryCost() const;

    // Disk cache; both safe from any thread.
    QString diskFolder() const;
    qint64 diskCacheSize() const;
    void clearDisk();

    // View loads and plain downloads that wait for the disk, a fetch or a
    // decode: zero once every picture asked for has landed or failed.
    int pendingLoadCount() const { return int(ops_.size() + downloads_.size()); }

private:
    enum class Slot { imageView, buttonImage, buttonBackground };
    struct TargetKey {
        const void* view;
        quint32 state;
        Slot slot;
        friend auto operator<=>(const TargetKey&, const TargetKey&) = default;
    };
    struct Op {
        TargetKey key;
        std::weak_ptr<UIView> view;
        QString url;
        Completion completion;
    };
    struct Inflight {
        quint64 serial = 0;
        quint64 fetchId = 0;  // 0 while the disk is read or the bytes decode
        std::vector<quint64> waiters;
    };
    struct Disk;
    struct Memory;

    ImageLoader(std::shared_ptr<ImageSource> source, QString diskFolder);

    void start(TargetKey key, std::shared_ptr<UIView> view, const QString& url, Completion completion);
    void cancel(TargetKey key);
    void apply(const TargetKey& key, UIView& view, const UIImage& image);
    void afterDisk(const QString& url, quint64 serial, const UIImage& image);
    void afterFetch(const QString& url, quint64 serial, const Result<QByteArray>& bytes);
    void finish(const QString& url, quint64 serial, const UIImage& image, const std::optional<Error>& error);

    std::shared_ptr<ImageSource> source_;
    std::shared_ptr<Disk> disk_;
    std::unique_ptr<Memory> memory_;
    std::weak_ptr<ImageLoaderDelegate> delegate_;
    std::map<TargetKey, quint64> current_;
    std::unordered_map<quint64, Op> ops_;
    std::unordered_map<QString, Inflight> inflight_;
    std::unordered_map<quint64, quint64> downloads_;  // download id -> fetch id (0 while decoding)
    quint64 nextId_ = 1;
    Lifetime lifetime_;  // last: the memory-warning observer ends first
};
