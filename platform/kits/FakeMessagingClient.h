#pragma once

#include "platform/kits/MessagingClient.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

// For tests: scripts how connect ends, status codes, incoming messages and
// unread counts, and records what it was asked. Callbacks come on the next
// main-queue turn, as from the real client. Its store is a plain list;
// conversations come newest message first.
class FakeMessagingClient : public MessagingClient {
public:
    enum class ConnectOutcome { success, error, tokenIncorrect };

    void initWithAppKey(const QString& appKey) override { initKeys.append(appKey); }
    bool isInitialized() const override { return !initKeys.isEmpty(); }
    void connect(const QString& token, SuccessCallback success, ErrorCallback error,
                 TokenIncorrectCallback tokenIncorrect) override;
    void logout() override {
        ++logoutCount;
        connected = false;
    }
    bool isConnected() const override { return connected; }
    // The sum of the scripted counts of the asked types; every call is recorded.
    int unreadCount(const QList<int>& conversationTypes) const override;
    void setDeviceToken(const QString& hexToken) override { deviceToken_ = hexToken; }

    QList<IMConversation> conversations(const QList<int>& conversationTypes) const override;
    QList<IMMessage> messages(int conversationType, const QString& targetId) const override;
    IMMessage sendText(int conversationType, const QString& targetId, const QString& text,
                       std::function<void(bool sent)> done = {}) override;
    // Keeps the picture in the caches folder.
    IMMessage sendImage(int conversationType, const QString& targetId, const UIImage& image,
                        std::function<void(bool sent)> done = {}) override;
    void clearUnread(int conversationType, const QString& targetId) override;
    void setConversationTitle(int conversationType, const QString& targetId, const QString& title) override;

    // ---- Script.
    ConnectOutcome nextOutcome = ConnectOutcome::success;
    int nextErrorCode = 30001;
    QHash<int, int> unreadByType;
    // Reports a status to the delegate (on main, at once when on main).
    void emitStatus(qint64 status) { reportStatus(status); }
    // Dispatches a message as received: delegate, then notification.
    void deliver(const IMMessage& message, int left = 0);
    // Adds a stored message without dispatching it.
    void addStored(const IMMessage& message);

    // ---- Record.
    QStringList initKeys;
    QStringList tokens;
    mutable QList<QList<int>> unreadQueries;
    int logoutCount = 0;
    bool connected = false;
    QList<IMMessage> stored;
    QHash<QString, QString> titles;  // "type:target" -> title

private:
    qint64 nextId_ = 1;
};
