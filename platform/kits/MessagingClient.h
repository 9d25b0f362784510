#pragma once

#include "platform/geometry/CGSize.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class UIImage;

// Conversation types as the messaging service numbers them.
namespace conversation_type {
constexpr int privateChat = 1;
constexpr int discussion = 2;
constexpr int group = 3;
constexpr int chatRoom = 4;
constexpr int customerService = 5;
constexpr int system = 6;
constexpr int appPublicService = 7;
constexpr int publicService = 8;
}  // namespace conversation_type

// Connection status codes handed to the status delegate.
namespace connection_status {
constexpr qint64 connected = 0;
constexpr qint64 networkUnavailable = 1;
constexpr qint64 kickedOfflineByOtherClient = 6;  // logged in on another device
constexpr qint64 connecting = 10;
constexpr qint64 unconnected = 11;
constexpr qint64 signedOut = 12;
constexpr qint64 tokenIncorrect = 31004;  // refused or expired token
}  // namespace connection_status

// Error codes of connect's error callback.
namespace messaging_error {
constexpr int notInitialized = 33001;
constexpr int noCurrentUser = 33002;
constexpr int storeUnavailable = 33003;
}  // namespace messaging_error

struct IMUserInfo {
    QString userId;
    QString name;
    QString portraitUri;
    friend bool operator==(const IMUserInfo&, const IMUserInfo&) = default;
};

struct IMGroupInfo {
    QString groupId;
    QString groupName;
    QString portraitUri;
};

// A text or picture message. The envelope names the conversation and the
// sender; the content carries the text or the picture and, optionally, the
// sender's own claim of who they are (name and portrait), which receivers may
// cache. A picture message keeps its picture as a file of the store and
// carries imageDigest() as its text, which lists show.
struct IMMessage {
    qint64 messageId = 0;
    int conversationType = conversation_type::privateChat;
    QString targetId;      // the peer (for one-to-one chats)
    QString senderUserId;  // envelope
    bool outgoing = false;
    QString text;
    QString imagePath;                     // a picture message's picture; empty for text
    std::optional<IMUserInfo> senderInfo;  // content
    QDateTime sentTime;                    // UTC
    bool read = false;

    bool isImage() const { return !imagePath.isEmpty(); }
    // The text of a picture message: "[图片]".
    static QString imageDigest();
};

// One row of the conversation list: one conversation per peer.
struct IMConversation {
    int conversationType = conversation_type::privateChat;
    QString targetId;
    QString title;
    QString lastText;
    QDateTime lastTime;
    int unreadCount = 0;
};

class IMConnectionStatusDelegate {
public:
    virtual ~IMConnectionStatusDelegate() = default;
    virtual void onConnectionStatusChanged(qint64 status) = 0;
};

class IMUserInfoDataSource {
public:
    virtual ~IMUserInfoDataSource() = default;
    // Answer through `completion` once (none when unknown).
    virtual void getUserInfo(const QString& userId,
                             std::function<void(std::optional<IMUserInfo>)> completion) = 0;
};

class IMGroupInfoDataSource {
public:
    virtual ~IMGroupInfoDataSource() = default;
    virtual void getGroupInfo(const QString& groupId,
                              std::function<void(std::optional<IMGroupInfo>)> completion) = 0;
};

class IMReceiveMessageDelegate {
public:
    virtual ~IMReceiveMessageDelegate() = default;
    // `left`: how many messages of the same burst are still to come.
    virtual void onReceived(const IMMessage& message, int left) = 0;
};

// The instant-messaging client. Initialised with the service key (from the
// settings, never logged), told the current user, connected with a token the
// app's server issued. Every delegate and callback runs on the main thread;
// delegates and sources are held weakly.
//
// Every dispatched message goes to the receive delegate and is posted as
// messageReceivedNotification (object: none; userInfo "message" holds a
// shared_ptr<IMMessage>, "left" the count still to come), on the main thread.
class MessagingClient {
public:
    using SuccessCallback = std::function<void(const QString& userId)>;
    using ErrorCallback = std::function<void(int code)>;
    using TokenIncorrectCallback = std::function<void()>;

    static const QString messageReceivedNotification;

    virtual ~MessagingClient();

    // Runs on every connect sequence; harmless when repeated.
    virtual void initWithAppKey(const QString& appKey) = 0;
    virtual bool isInitialized() const = 0;

    // Exactly one of the callbacks runs, later, on the main thread. A refused
    // token also reports connection_status::tokenIncorrect to the delegate.
    virtual void connect(const QString& token, SuccessCallback success, ErrorCallback error,
                         TokenIncorrectCallback tokenIncorrect) = 0;
    virtual void logout() = 0;
    virtual bool isConnected() const = 0;

    // Unread messages of the given conversation types.
    virtual int unreadCount(const QList<int>& conversationTypes) const = 0;
    // The push token as hex digits; anything else is ignored.
    virtual void setDeviceToken(const QString& hexToken) = 0;
    QString deviceToken() const { return deviceToken_; }

    // ---- The store the conversation screens read (the current user's).
    virtual QList<IMConversation> conversations(const QList<int>& conversationTypes) const = 0;
    virtual QList<IMMessage> messages(int conversationType, const QString& targetId) const = 0;
    // Sends a text; the stored message comes back at once, `done` later with
    // whether it went out.
    virtual IMMessage sendText(int conversationType, const QString& targetId, const QString& text,
                               std::function<void(bool sent)> done = {}) = 0;
    // Sends a picture the same way. The store keeps its own copy, fitted
    // into maxImagePixels on its longer side; a picture that cannot be kept
    // comes back with id 0 and no picture, and `done` answers false.
    virtual IMMessage sendImage(int conversationType, const QString& targetId, const UIImage& image,
                                std::function<void(bool sent)> done = {}) = 0;
    static constexpr int maxImagePixels = 1280;
    virtual void clearUnread(int conversationType, const QString& targetId) = 0;
    // A title for the conversation list (e.g. the peer's name once known).
    virtual void setConversationTitle(int conversationType, const QString& targetId,
                                      const QString& title) = 0;

    // ---- Delegates (held weakly).
    void setConnectionStatusDelegate(std::weak_ptr<IMConnectionStatusDelegate> d) {
        statusDelegate_ = std::move(d);
    }
    void setUserInfoDataSource(std::weak_ptr<IMUserInfoDataSource> d) { userInfoSource_ = std::move(d); }
    void setGroupInfoDataSource(std::weak_ptr<IMGroupInfoDataSource> d) { groupInfoSource_ = std::move(d); }
    void setReceiveMessageDelegate(std::weak_ptr<IMReceiveMessageDelegate> d) {
        receiveDelegate_ = std::move(d);
    }
    std::shared_ptr<IMConnectionStatusDelegate> connectionStatusDelegate() const {
        return statusDelegate_.lock();
    }
    std::shared_ptr<IMUserInfoDataSource> userInfoDataSource() const { return userInfoSource_.lock(); }
    std::shared_ptr<IMGroupInfoDataSource> groupInfoDataSource() const { return groupInfoSource_.lock(); }
    std::shared_ptr<IMReceiveMessageDelegate> receiveMessageDelegate() const {
        return receiveDelegate_.lock();
    }

    void setCurrentUserInfo(const IMUserInfo& info) { currentUser_ = info; }
    const IMUserInfo& currentUserInfo() const { return currentUser_; }

    // Asks the user-info source. `completion` runs exactly once on the main
    // thread: repeated answers are dropped, and a source that drops the
    // completion without calling it (or no source) answers none.
    void userInfo(const QString& userId, std::function<void(std::optional<IMUserInfo>)> completion);
    void groupInfo(const QString& groupId, std::function<void(std::optional<IMGroupInfo>)> completion);

    // The portrait size of conversation screens (46 x 46 unless set).
    static CGSize globalConversationPortraitSize();
    static void setGlobalConversationPortraitSize(CGSize size);

    static std::shared_ptr<MessagingClient> shared();
    static void setShared(std::shared_ptr<MessagingClient> client);

protected:
    // Hops to main, then the status delegate.
    void reportStatus(qint64 status);
    // Hops to main, then the receive delegate and the notification.
    void dispatchReceived(const IMMessage& message, int left);
    // Writes a sent picture, fitted into maxImagePixels, as an owner-only
    // file of its own in `folder` (JPEG, PNG when it has transparency): its
    // path, or empty when it could not be written.
    static QString writeImageFile(const UIImage& image, const QString& folder);
    QString deviceToken_;

private:
    std::weak_ptr<IMConnectionStatusDelegate> statusDelegate_;
    std::weak_ptr<IMUserInfoDataSource> userInfoSource_;
    std::weak_ptr<IMGroupInfoDataSource> groupInfoSource_;
    std::weak_ptr<IMReceiveMessageDelegate> receiveDelegate_;
    IMUserInfo currentUser_;
};
