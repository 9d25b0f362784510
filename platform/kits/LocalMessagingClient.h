#pragma once

#include "platform/kits/MessagingClient.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

// Messaging on this machine. Messages live in an SQLite store in the
// sandbox's private folder ("messaging.db"), kept per current user, one
// conversation per peer; sent pictures are files of their own beside it
// ("messaging-images"). Tokens are accepted unless refused by the script.
// Messages from peers arrive through receiveText() (tests, demos) or from a
// scripted peer that answers what the user sends it; messages that arrive
// while disconnected are held and dispatched as one burst on the next connect.
class LocalMessagingClient : public MessagingClient {
public:
    LocalMessagingClient();
    ~LocalMessagingClient() override;

    void initWithAppKey(const QString& appKey) override;
    bool isInitialized() const override { return initialized_; }
    void connect(const QString& token, SuccessCallback success, ErrorCallback error,
                 TokenIncorrectCallback tokenIncorrect) override;
    void logout() override;
    bool isConnected() const override { return connected_; }
    int unreadCount(const QList<int>& conversationTypes) const override;
    void setDeviceToken(const QString& hexToken) override;

    QList<IMConversation> conversations(const QList<int>& conversationTypes) const override;
    QList<IMMessage> messages(int conversationType, const QString& targetId) const override;
    IMMessage sendText(int conversationType, const QString& targetId, const QString& text,
                       std::function<void(bool sent)> done = {}) override;
    IMMessage sendImage(int conversationType, const QString& targetId, const UIImage& image,
                        std::function<void(bool sent)> done = {}) override;
    void clearUnread(int conversationType, const QString& targetId) override;
    void setConversationTitle(int conversationType, const QString& targetId, const QString& title) override;

    // ---- Script.
    // Tokens refused with 31004 (all of them while refusing everything).
    void refuseToken(const QString& token) { refused_.insert(token); }
    void setRefusesAllTokens(bool refuse) { refuseAll_ = refuse; }
    // Another device took the account: status 6, disconnected.
    void kickOffline();
    // A text from a peer to the current user, in a one-to-one conversation.
    void receiveText(const QString& fromUserId, const QString& text,
                     std::optional<IMUserInfo> senderInfo = {});
    // A peer that answers each text sent to it with its next reply (cycling)
    // after `delaySeconds`, claiming `info` as its sender info.
    void addPeer(const IMUserInfo& info, const QStringList& replies, double delaySeconds = 1.0);

    // Where the store lives (looked up on each use, so a new sandbox has its own).
    static QString storePath();
    static QString imageFolder();

private:
    struct Peer {
        IMUserInfo info;
        QStringList replies;
        double delay = 1;
        int next = 0;
    };
    struct Pending {
        IMMessage message;
    };
    QString owner() const { return currentUserInfo().userId; }
    // Stores and returns it with its id (0 when the store failed).
    IMMessage store(IMMessage message) const;
    // Stores an outgoing message from the current user and lets the scripted peer answer.
    IMMessage send(IMMessage message, std::function<void(bool sent)> done);
    void deliverPending();

    bool initialized_ = false;
    bool connected_ = false;
    bool refuseAll_ = false;
    QSet<QString> refused_;
    QHash<QString, Peer> peers_;
    QList<Pending> pending_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
