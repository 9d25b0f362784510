/*
 * Implements the scripted messaging client for tests. connect reads the scripted outcome and error
 * code at the call and reports them on a later main-queue turn. Messages live in the plain
 * `stored` list, which conversations, messages, sendText, sendImage and clearUnread all read or
 * change. Ids come from one counter shared by deliver, addStored and sendText, so a message given
 * id 0 gets the next free one.
 */
#include "platform/kits/FakeMessagingClient.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/persistence/Sandbox.h"

#include <algorithm>

namespace {
// Titles are keyed "type:target": type 1 and target "u7" give "1:u7".
QString key(int type, const QString& target) {
    return QString::number(type) + QLatin1Char(':') + target;
}
}  // namespace

void FakeMessagingClient::connect(const QString& token, SuccessCallback success, ErrorCallback error,
                                  TokenIncorrectCallback tokenIncorrect) {
    tokens.append(token);
    // Outcome, code and user are copied now, so a test that changes the script after connect does
    // not change this connect's answer.
    const ConnectOutcome outcome = nextOutcome;
    const int code = nextErrorCode;
    const QString user = currentUserInfo().userId;
    MainQueue::async([this, outcome, code, user, success, error, tokenIncorrect] {
        switch (outcome) {
            // Only success sets `connected`; error and tokenIncorrect leave it as it was.
            case ConnectOutcome::success:
                connected = true;
                reportStatus(connection_status::connected);
                if (success) success(user);
                break;
            case ConnectOutcome::error:
                if (error) error(code);
                break;
            case ConnectOutcome::tokenIncorrect:
                reportStatus(connection_status::tokenIncorrect);
                if (tokenIncorrect) tokenIncorrect();
                break;
        }
    });
}

int FakeMessagingClient::unreadCount(const QList<int>& types) const {
    // unreadQueries is mutable so this const call can record; a type with no scripted count adds
    // 0.
    unreadQueries.append(types);
    int n = 0;
    for (int t : types) n += unreadByType.value(t);
    return n;
}

void FakeMessagingClient::deliver(const IMMessage& message, int left) {
    IMMessage m = message;
    // Id 0 means unset, and the message takes the next counter value; it is stored before the
    // delegate sees it.
    if (m.messageId == 0) m.messageId = nextId_++;
    stored.append(m);
    dispatchReceived(m, left);
}

void FakeMessagingClient::addStored(const IMMessage& message) {
    IMMessage m = message;
    if (m.messageId == 0) m.messageId = nextId_++;
    stored.append(m);
}

QList<IMConversation> FakeMessagingClient::conversations(const QList<int>& types) const {
    QList<IMConversation> out;
    // Walks from the newest stored message back, so the first message met for each type and target
    // is that conversation's last one and gives its text and time.
    for (auto it = stored.crbegin(); it != stored.crend(); ++it) {
        if (!types.contains(it->conversationType)) continue;
        const bool seen = std::any_of(out.begin(), out.end(), [&](const IMConversation& c) {
            return c.conversationType == it->conversationType && c.targetId == it->targetId;
        });
        if (seen) continue;
        IMConversation c;
        c.conversationType = it->conversationType;
        c.targetId = it->targetId;
        c.title = titles.value(key(c.conversationType, c.targetId));
        // With no title set, an incoming last message lends its sender's name; an outgoing one
        // leaves the title empty.
        if (c.title.isEmpty() && !it->outgoing && it->senderInfo) c.title = it->senderInfo->name;
        c.lastText = it->text;
        c.lastTime = it->sentTime;
        // Counts every incoming unread message of the conversation, not only the last one.
        for (const IMMessage& m : stored)
            if (m.conversationType == c.conversationType && m.targetId == c.targetId && !m.outgoing &&
                !m.read)
                ++c.unreadCount;
        out.append(c);
    }
    // The stable sort keeps newest-stored-first order among equal times.
    std::stable_sort(out.begin(), out.end(), [](const IMConversation& a, const IMConversation& b) {
        return a.lastTime > b.lastTime;
    });
    return out;
}

QList<IMMessage> FakeMessagingClient::messages(int type, const QString& targetId) const {
    QList<IMMessage> out;
    for (const IMMessage& m : stored)
        if (m.conversationType == type && m.targetId == targetId) out.append(m);
    return out;
}

IMMessage FakeMessagingClient::sendText(int type, const QString& targetId, const QString& text,
                                        std::function<void(bool sent)> done) {
    IMMessage m;
    m.messageId = nextId_++;
    m.conversationType = type;
    m.targetId = targetId;
    m.senderUserId = currentUserInfo().userId;
    m.outgoing = true;
    m.text = text;
    m.senderInfo = currentUserInfo();
    m.sentTime = Clock::wallNow();
    m.read = true;
    stored.append(m);
    // The result is whether the client was connected at the call, so a later logout does not
    // change it.
    if (done) MainQueue::async([done, ok = connected] { done(ok); });
    return m;
}

IMMessage FakeMessagingClient::sendImage(int type, const QString& targetId, const UIImage& image,
                                         std::function<void(bool sent)> done) {
    const QString path = writeImageFile(image, Sandbox::cachesDir() + QStringLiteral("/fake-messaging"));
    // The picture could not be written: nothing is stored, the returned message has id 0 and no
    // path, and done gets false.
    if (path.isEmpty()) {
        IMMessage none;
        none.conversationType = type;
        none.targetId = targetId;
        none.text = IMMessage::imageDigest();
        if (done) MainQueue::async([done] { done(false); });
        return none;
    }
    IMMessage m = sendText(type, targetId, IMMessage::imageDigest(), std::move(done));
    m.imagePath = path;
    // sendText appended its message last, so stored.last() is the stored copy; both it and the
    // returned copy get the path.
    stored.last().imagePath = path;
    return m;
}

void FakeMessagingClient::clearUnread(int type, const QString& targetId) {
    for (IMMessage& m : stored)
        if (m.conversationType == type && m.targetId == targetId) m.read = true;
}

void FakeMessagingClient::setConversationTitle(int type, const QString& targetId, const QString& title) {
    titles.insert(key(type, targetId), title);
}
