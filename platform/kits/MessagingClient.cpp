/*
 * Base parts of the messaging client: the shared client and the conversation portrait size, both
 * guarded by one mutex; user and group lookups through weakly held sources; main-thread delivery
 * of status changes and received messages; and saving pictures to files. Each lookup wraps its
 * completion in an AnswerOnce that the request and the source's callback share. The caller
 * therefore gets exactly one answer on the main thread: the source's answer, or none when the
 * source is gone or drops its callback.
 */
#include "platform/kits/MessagingClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/LocalMessagingClient.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QBuffer>
#include <QtCore/QUuid>

#include <algorithm>
#include <atomic>
#include <mutex>

const QString MessagingClient::messageReceivedNotification =
    QStringLiteral("IMKitDispatchMessageNotification");

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<MessagingClient>& sharedClient() {
    static std::shared_ptr<MessagingClient> client;
    return client;
}

CGSize& portraitSize() {
    static CGSize size{46, 46};
    return size;
}

// Hands one answer to the caller, on main: the first one wins, and an answer
// that never comes (the source let go of its completion) counts as none.
template <class T>
class AnswerOnce {
public:
    explicit AnswerOnce(std::function<void(std::optional<T>)> fn) : fn_(std::move(fn)) {}
    // This runs when the last shared reference is released. Without a source that happens as soon
    // as the lookup returns, so the caller gets nullopt.
    ~AnswerOnce() {
        if (!answered_.exchange(true)) deliver(std::nullopt);
    }
    void answer(std::optional<T> value) {
        // exchange() lets only the first caller through, even when the source answers from several
        // threads.
        if (answered_.exchange(true)) return;
        deliver(std::move(value));
    }

private:
    void deliver(std::optional<T> value) {
        if (!fn_) return;
        runOnMain([fn = fn_, value = std::move(value)] { fn(value); });
    }
    std::function<void(std::optional<T>)> fn_;
    std::atomic<bool> answered_{false};
};

}  // namespace

MessagingClient::~MessagingClient() = default;

void MessagingClient::userInfo(const QString& userId,
                               std::function<void(std::optional<IMUserInfo>)> completion) {
    auto once = std::make_shared<AnswerOnce<IMUserInfo>>(std::move(completion));
    // When the source is gone, `once` is dropped at the end of this call and its destructor
    // answers none.
    if (auto source = userInfoSource_.lock())
        source->getUserInfo(userId,
                            [once](std::optional<IMUserInfo> info) { once->answer(std::move(info)); });
}

void MessagingClient::groupInfo(const QString& groupId,
                                std::function<void(std::optional<IMGroupInfo>)> completion) {
    auto once = std::make_shared<AnswerOnce<IMGroupInfo>>(std::move(completion));
    if (auto source = groupInfoSource_.lock())
        source->getGroupInfo(groupId,
                             [once](std::optional<IMGroupInfo> info) { once->answer(std::move(info)); });
}

void MessagingClient::reportStatus(qint64 status) {
    // The weak delegate is captured when the status is reported and locked only on the main
    // thread, so a delegate released in between gets nothing.
    runOnMain([delegate = statusDelegate_, status] {
        if (auto d = delegate.lock()) d->onConnectionStatusChanged(status);
    });
}

void MessagingClient::dispatchReceived(const IMMessage& message, int left) {
    runOnMain([delegate = receiveDelegate_, message, left] {
        // The notification is posted whether or not a delegate exists; it carries the message
        // wrapped in a shared_ptr and the count left.
        if (auto d = delegate.lock()) d->onReceived(message, left);
        NotificationCenter::defaultCenter().post(
            messageReceivedNotification, {},
            {{QStringLiteral("message"), QVariant::fromValue(std::make_shared<IMMessage>(message))},
             {QStringLiteral("left"), left}});
    });
}

QString IMMessage::imageDigest() {
    return QStringLiteral("[图片]");
}

QString MessagingClient::writeImageFile(const UIImage& image, const QString& folder) {
    if (image.isNull()) return {};
    QImage shown = image.displayImage();
    // Only pictures whose longer side exceeds maxImagePixels are shrunk, keeping their aspect: a
    // 4000×2000 picture becomes maxImagePixels wide and half that high.
    if (std::max(shown.width(), shown.height()) > maxImagePixels)
        shown = shown.scaled(maxImagePixels, maxImagePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A picture that may hold transparency keeps it; any other goes as a photo.
    const bool png = shown.hasAlphaChannel();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG uses Qt's default compression (-1) and JPEG quality 85. Empty output counts as a
    // failure, and every failure returns an empty path.
    if (!shown.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 85) || bytes.isEmpty()) {
        qCWarning(logKit) << "messaging: a picture could not be encoded";
        return {};
    }
    // A random UUID names the file, so pictures saved into the same folder do not overwrite one
    // another.
    const QString path = folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128) +
                         (png ? QStringLiteral(".png") : QStringLiteral(".jpg"));
    if (!atomic_file::write(path, bytes)) return {};
    return path;
}

CGSize MessagingClient::globalConversationPortraitSize() {
    std::lock_guard lock(sharedMutex());
    return portraitSize();
}

void MessagingClient::setGlobalConversationPortraitSize(CGSize size) {
    std::lock_guard lock(sharedMutex());
    portraitSize() = size;
}

std::shared_ptr<MessagingClient> MessagingClient::shared() {
    std::lock_guard lock(sharedMutex());
    auto& client = sharedClient();
    if (!client) client = std::make_shared<LocalMessagingClient>();
    return client;
}

void MessagingClient::setShared(std::shared_ptr<MessagingClient> client) {
    std::lock_guard lock(sharedMutex());
    sharedClient() = std::move(client);
}
