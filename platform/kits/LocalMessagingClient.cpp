/*
 * Keeps a per-user message history in an SQLite store and simulates a messaging service around it.
 * connect decides on the main queue whether the token and current user are accepted. Sent and
 * received messages both pass through store, which writes the conversation row and the message in
 * one transaction. Incoming texts wait in pending_ until deliverPending stores and dispatches
 * them, which it does only while connected with a current user. Deferred callbacks hold a weak
 * reference to alive_, so those still queued after the client is destroyed do nothing.
 */
#include "platform/kits/LocalMessagingClient.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteTransaction.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace {

// Conversations are keyed by owner, type and target, so each user has their own list. The index
// matches the per-conversation lookups ordered by id below.
const char* const schema = R"(
CREATE TABLE IF NOT EXISTS conversations(
    owner TEXT NOT NULL, type INTEGER NOT NULL, target TEXT NOT NULL, title TEXT,
    PRIMARY KEY(owner, type, target));
CREATE TABLE IF NOT EXISTS messages(
    id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, type INTEGER NOT NULL,
    target TEXT NOT NULL, sender TEXT, outgoing INTEGER NOT NULL, body TEXT,
    has_sender_info INTEGER NOT NULL DEFAULT 0, sender_name TEXT, sender_portrait TEXT,
    sent_ms INTEGER NOT NULL, is_read INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS messages_by_conversation ON messages(owner, type, target, id);
)";

// Opens the store and runs the schema on every call; the IF NOT EXISTS clauses make repeating it
// harmless. Any failure is logged and yields no database, which callers turn into an empty result.
std::optional<SqliteDatabase> openStore() {
    auto db = SqliteDatabase::open(LocalMessagingClient::storePath());
    if (!db) {
        qCWarning(logKit) << "message store cannot be opened:" << db.error();
        return std::nullopt;
    }
    if (auto r = db->execute(QString::fromLatin1(schema)); !r) {
        qCWarning(logKit) << "message store cannot be prepared:" << r.error();
        return std::nullopt;
    }
    // Stores made before picture messages gain their column; their messages stay.
    if (!db->prepare(QStringLiteral("SELECT image FROM messages LIMIT 0"))) {
        // The probe query fails to prepare only when the image column is absent, so the column is
        // added once and later opens skip this step.
        if (auto r = db->execute(QStringLiteral("ALTER TABLE messages ADD COLUMN image TEXT")); !r) {
            qCWarning(logKit) << "message store cannot take pictures:" << r.error();
            return std::nullopt;
        }
    }
    return std::move(db).value();
}

// Builds n comma-separated parameter marks for an IN list, e.g. 3 gives "?,?,?". Callers return
// before any SQL when their list is empty.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

IMMessage readMessage(const SqliteStatement& s) {
    IMMessage m;
    m.messageId = s.int64("id");
    m.conversationType = int(s.int64("type"));
    m.targetId = s.text("target");
    m.senderUserId = s.text("sender");
    m.outgoing = s.int64("outgoing") != 0;
    m.text = s.text("body");
    m.imagePath = s.text("image");
    // The stored flag, not the name, decides whether sender info exists, so an info with an empty
    // name still comes back.
    if (s.int64("has_sender_info"))
        m.senderInfo = IMUserInfo{m.senderUserId, s.text("sender_name"), s.text("sender_portrait")};
    m.sentTime = QDateTime::fromMSecsSinceEpoch(s.int64("sent_ms"), Qt::UTC);
    m.read = s.int64("is_read") != 0;
    return m;
}

}  // namespace

LocalMessagingClient::LocalMessagingClient() = default;
LocalMessagingClient::~LocalMessagingClient() = default;

QString LocalMessagingClient::storePath() {
    return Sandbox::privateDir() + QStringLiteral("/messaging.db");
}

void LocalMessagingClient::initWithAppKey(const QString& appKey) {
    // The key only has to be there; it is neither kept nor logged.
    initialized_ = !appKey.isEmpty();
    if (!initialized_) qCWarning(logKit) << "messaging: initialised without a service key";
}

void LocalMessagingClient::connect(const QString& token, SuccessCallback success, ErrorCallback error,
                                   TokenIncorrectCallback tokenIncorrect) {
    // Wraps each result so it runs later on the main queue, and only if this client still exists.
    // The weak pointer to alive_ expires when the client is destroyed.
    auto later = [alive = std::weak_ptr<int>(alive_)](std::function<void()> fn) {
        MainQueue::async([alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    };
    if (!initialized_) {
        later([error] {
            if (error) error(messaging_error::notInitialized);
        });
        return;
    }
    // The token check comes before the user check, so a refused token is reported as incorrect
    // even with no current user. connected_ drops at once, while the status is reported later.
    if (token.isEmpty() || refuseAll_ || refused_.contains(token)) {
        connected_ = false;
        later([this, tokenIncorrect] {
            reportStatus(connection_status::tokenIncorrect);
            if (tokenIncorrect) tokenIncorrect();
        });
        return;
    }
    if (owner().isEmpty()) {
        later([error] {
            if (error) error(messaging_error::noCurrentUser);
        });
        return;
    }
    // The user is captured now, but connected_ turns true only when this runs, so isConnected
    // stays false until the main queue reaches it. Held incoming texts are then delivered.
    later([this, success, user = owner()] {
        connected_ = true;
        reportStatus(connection_status::connected);
        if (success) success(user);
        deliverPending();
    });
}

void LocalMessagingClient::logout() {
    const bool was = connected_;
    connected_ = false;
    if (was) reportStatus(connection_status::signedOut);
}

void LocalMessagingClient::kickOffline() {
    connected_ = false;
    reportStatus(connection_status::kickedOfflineByOtherClient);
}

void LocalMessagingClient::setDeviceToken(const QString& hexToken) {
    // Accepts only whole pairs of hex digits: "AbC1" is kept as "abc1", while "abc" or an empty
    // string is ignored and the earlier token stays.
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9a-fA-F]{2})+$"));
    if (!hex.match(hexToken).hasMatch()) return;
    deviceToken_ = hexToken.toLower();
}

// The id is cleared first, so any early return hands back 0, which callers read as not stored.
// Both inserts run in one immediate transaction. The new row id is read before commit and kept
// only if the commit succeeds.
IMMessage LocalMessagingClient::store(IMMessage m) const {
    m.messageId = 0;
    auto db = openStore();
    if (!db || owner().isEmpty()) return m;
    auto tx = SqliteTransaction::begin(*db, SqliteTransaction::Mode::Immediate);
    if (!tx) return m;
    // COALESCE keeps the existing title whenever the bound title is NULL. setConversationTitle
    // below overwrites instead.
    auto conv = db->prepare(QStringLiteral(
        "INSERT INTO conversations(owner, type, target, title) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(owner, type, target) DO UPDATE SET title = COALESCE(excluded.title, title)"));
    if (!conv) return m;
    // An incoming sender's claimed name titles the conversation.
    const QString title =
        (!m.outgoing && m.senderInfo && !m.senderInfo->name.isEmpty()) ? m.senderInfo->name : QString();
    conv->bindText(1, owner()).bindInt64(2, m.conversationType).bindText(3, m.targetId).bindText(4, title);
    if (!conv->run()) return m;
    auto ins = db->prepare(QStringLiteral(
        "INSERT INTO messages(owner, type, target, sender, outgoing, body, has_sender_info, sender_name, "
        "sender_portrait, sent_ms, is_read, image) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (!ins) return m;
    ins->bindText(1, owner())
        .bindInt64(2, m.conversationType)
        .bindText(3, m.targetId)
        .bindText(4, m.senderUserId)
        .bindInt64(5, m.outgoing ? 1 : 0)
        .bindText(6, m.text)
        .bindInt64(7, m.senderInfo ? 1 : 0)
        .bindText(8, m.senderInfo ? m.senderInfo->name : QString())
        .bindText(9, m.senderInfo ? m.senderInfo->portraitUri : QString())
        .bindInt64(10, m.sentTime.toMSecsSinceEpoch())
        .bindInt64(11, m.read ? 1 : 0);
    if (m.imagePath.isEmpty())
        ins->bindNull(12);
    else
        ins->bindText(12, m.imagePath);
    if (!ins->run()) return m;
    const qint64 id = db->lastInsertRowId();
    if (!tx->commit()) return m;
    m.messageId = id;
    return m;
}

// Counts only incoming unread messages of the owner. The owner binds to position 1 and the types
// from 2 on: types {1, 3} bind to positions 2 and 3.
int LocalMessagingClient::unreadCount(const QList<int>& types) const {
    if (types.isEmpty() || owner().isEmpty()) return 0;
    auto db = openStore();
    if (!db) return 0;
    auto s = db->prepare(
        QStringLiteral("SELECT COUNT(*) FROM messages WHERE owner = ? AND outgoing = 0 AND is_read = 0 "
                       "AND type IN (%1)")
            .arg(placeholders(types.size())));
    if (!s) return 0;
    s->bindText(1, owner());
    for (int i = 0; i < types.size(); ++i) s->bindInt64(i + 2, types[i]);
    auto row = s->step();
    return (row && *row) ? int(s->int64(0)) : 0;
}

QList<IMConversation> LocalMessagingClient::conversations(const QList<int>& types) const {
    QList<IMConversation> out;
    if (types.isEmpty() || owner().isEmpty()) return out;
    auto db = openStore();
    if (!db) return out;
    // A conversation's last message is the one with the greatest id, and its unread count comes
    // from a subquery. Conversations without messages drop out of the join, and the newest come
    // first.
    auto s = db->prepare(
        QStringLiteral("SELECT c.type, c.target, c.title, m.body, m.sent_ms, m.id, "
                       "(SELECT COUNT(*) FROM messages u WHERE u.owner = c.owner AND u.type = c.type AND "
                       "u.target = c.target AND u.outgoing = 0 AND u.is_read = 0) AS unread "
                       "FROM conversations c JOIN messages m ON m.id = (SELECT MAX(id) FROM messages x WHERE "
                       "x.owner = c.owner AND x.type = c.type AND x.target = c.target) "
                       "WHERE c.owner = ? AND c.type IN (%1) ORDER BY m.id DESC")
            .arg(placeholders(types.size())));
    if (!s) return out;
    s->bindText(1, owner());
    for (int i = 0; i < types.size(); ++i) s->bindInt64(i + 2, types[i]);
    while (true) {
        auto row = s->step();
        if (!row || !*row) break;
        IMConversation c;
        c.conversationType = int(s->int64(0));
        c.targetId = s->text(1);
        c.title = s->text(2);
        c.lastText = s->text(3);
        c.lastTime = QDateTime::fromMSecsSinceEpoch(s->int64(4), Qt::UTC);
        c.unreadCount = int(s->int64(6));
        out.append(c);
    }
    return out;
}

QList<IMMessage> LocalMessagingClient::messages(int type, const QString& targetId) const {
    QList<IMMessage> out;
    if (owner().isEmpty()) return out;
    auto db = openStore();
    if (!db) return out;
    auto s = db->prepare(
        QStringLiteral("SELECT * FROM messages WHERE owner = ? AND type = ? AND target = ? ORDER BY id"));
    if (!s) return out;
    s->bindText(1, owner()).bindInt64(2, type).bindText(3, targetId);
    while (true) {
        auto row = s->step();
        if (!row || !*row) break;
        out.append(readMessage(*s));
    }
    return out;
}

QString LocalMessagingClient::imageFolder() {
    return Sandbox::privateDir() + QStringLiteral("/messaging-images");
}

IMMessage LocalMessagingClient::sendText(int type, const QString& targetId, const QString& text,
                                         std::function<void(bool sent)> done) {
    IMMessage m;
    m.conversationType = type;
    m.targetId = targetId;
    m.text = text;
    return send(m, std::move(done));
}

IMMessage LocalMessagingClient::sendImage(int type, const QString& targetId, const UIImage& image,
                                          std::function<void(bool sent)> done) {
    IMMessage m;
    m.conversationType = type;
    m.targetId = targetId;
    // The text is the image digest, so the conversation list's last text has something to show for
    // a picture.
    m.text = IMMessage::imageDigest();
    // With no current user no file is written, and the empty path below ends the send with
    // done(false).
    if (!owner().isEmpty()) m.imagePath = writeImageFile(image, imageFolder());
    if (m.imagePath.isEmpty()) {
        // Nothing to send: no picture kept, nothing stored.
        if (done)
            MainQueue::async([alive = std::weak_ptr<int>(alive_), done] {
                if (!alive.expired()) done(false);
            });
        return m;
    }
    m = send(m, std::move(done));
    // A picture whose message was not stored would be kept for nobody.
    if (m.messageId == 0) {
        // send returns id 0 when storing failed. The written file is then removed and the path
        // cleared, so the caller is not pointed at a deleted file.
        QFile::remove(m.imagePath);
        m.imagePath.clear();
    }
    return m;
}

// Fills in the sender side from the current user. The message is stored even while disconnected,
// but done receives true only when connected and stored.
IMMessage LocalMessagingClient::send(IMMessage m, std::function<void(bool sent)> done) {
    const int type = m.conversationType;
    const QString targetId = m.targetId;
    m.senderUserId = owner();
    m.outgoing = true;
    m.senderInfo = currentUserInfo();
    m.sentTime = Clock::wallNow();
    m.read = true;
    m = store(m);
    const bool sent = connected_ && m.messageId != 0;
    if (done)
        MainQueue::async([alive = std::weak_ptr<int>(alive_), done, sent] {
            if (!alive.expired()) done(sent);
        });
    auto peer = peers_.find(targetId);
    // A scripted peer answers only private chats that were sent. With three replies and next at 2,
    // the third reply goes out and next wraps to 0.
    if (sent && type == conversation_type::privateChat && peer != peers_.end() && !peer->replies.isEmpty()) {
        const QString reply = peer->replies[peer->next % peer->replies.size()];
        peer->next = (peer->next + 1) % peer->replies.size();
        // The reply arrives after the peer's delay as if the peer had sent it, through receiveText
        // and so through the pending queue.
        MainQueue::after(peer->delay, [this, alive = std::weak_ptr<int>(alive_), info = peer->info, reply] {
            if (!alive.expired()) receiveText(info.userId, reply, info);
        });
    }
    return m;
}

void LocalMessagingClient::clearUnread(int type, const QString& targetId) {
    if (owner().isEmpty()) return;
    auto db = openStore();
    if (!db) return;
    // Marks every unread message of the conversation as read in one update; outgoing messages are
    // already stored as read.
    auto s = db->prepare(
        QStringLiteral("UPDATE messages SET is_read = 1 WHERE owner = ? AND type = ? AND target = ? "
                       "AND is_read = 0"));
    if (!s) return;
    s->bindText(1, owner()).bindInt64(2, type).bindText(3, targetId);
    (void)s->run();
}

void LocalMessagingClient::setConversationTitle(int type, const QString& targetId, const QString& title) {
    if (owner().isEmpty() || title.isEmpty()) return;
    auto db = openStore();
    if (!db) return;
    // Kept even before the first message; the list shows conversations with messages only.
    auto s =
        db->prepare(QStringLiteral("INSERT INTO conversations(owner, type, target, title) VALUES(?, ?, ?, ?) "
                                   "ON CONFLICT(owner, type, target) DO UPDATE SET title = excluded.title"));
    if (!s) return;
    s->bindText(1, owner()).bindInt64(2, type).bindText(3, targetId).bindText(4, title);
    (void)s->run();
}

void LocalMessagingClient::receiveText(const QString& fromUserId, const QString& text,
                                       std::optional<IMUserInfo> senderInfo) {
    IMMessage m;
    m.conversationType = conversation_type::privateChat;
    m.targetId = fromUserId;
    m.senderUserId = fromUserId;
    m.text = text;
    // The claimed info takes the sender's id, so it cannot name a different user.
    if (senderInfo) senderInfo->userId = fromUserId;
    m.senderInfo = std::move(senderInfo);
    m.sentTime = Clock::wallNow();
    // Always queued first. While disconnected, texts wait here until connect calls deliverPending.
    pending_.append({m});
    if (connected_) deliverPending();
}

void LocalMessagingClient::deliverPending() {
    if (!connected_ || owner().isEmpty()) return;
    QList<Pending> burst;
    // The swap empties pending_ before any dispatch, so texts queued during dispatch are not part
    // of this burst. When there is no owner, the return above leaves the queue untouched.
    burst.swap(pending_);
    for (qsizetype i = 0; i < burst.size(); ++i) {
        const IMMessage stored = store(burst[i].message);
        // The second argument counts the messages still to come in this burst: for three held
        // texts it is 2, 1, then 0.
        dispatchReceived(stored, int(burst.size() - 1 - i));
    }
}

void LocalMessagingClient::addPeer(const IMUserInfo& info, const QStringList& replies, double delaySeconds) {
    peers_.insert(info.userId, Peer{info, replies, delaySeconds, 0});
}
