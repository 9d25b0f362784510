/*
 * Drives the local messaging client under virtual time inside a test sandbox, and checks the
 * scripted fake at the end. A Recorder serves as both the status and the receive delegate, and the
 * fixture's notification observer writes into the same Recorder. That way one event list shows
 * whether the delegate or the notification came first, and whether each ran on the main thread.
 * Each test connects through the fixture's `connect` helper, which requires the outcome not to
 * arrive during the call and then runs the clock until idle. The Source struct stands in for the
 * user-info data source with scripted answer patterns.
 */
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeMessagingClient.h"
#include "platform/kits/LocalMessagingClient.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QStringList>

#include <thread>

namespace {

// Tags each message event as "delegate:text:left" and notes, for every callback, whether it ran on
// the main thread; tests later require every entry in onMain to be true.
struct Recorder : IMConnectionStatusDelegate, IMReceiveMessageDelegate {
    void onConnectionStatusChanged(qint64 status) override {
        statuses.append(status);
        onMain.append(MainQueue::isMainThread());
    }
    void onReceived(const IMMessage& message, int left) override {
        events.append(QStringLiteral("delegate:%1:%2").arg(message.text).arg(left));
        onMain.append(MainQueue::isMainThread());
    }
    QList<qint64> statuses;
    QStringList events;
    QList<bool> onMain;
};

// A source that answers as scripted: 0, 1 or 2 times, on this or another thread.
struct Source : IMUserInfoDataSource {
    // Records the asked id and keeps the completion when `keep` is set. With `otherThread` it
    // answers once with "远方" from a second thread and returns, so `answers` is ignored; otherwise
    // it answers `answers` times with "名字0", "名字1", and so on.
    void getUserInfo(const QString& userId,
                     std::function<void(std::optional<IMUserInfo>)> completion) override {
        asked.append(userId);
        if (keep) kept = completion;
        if (otherThread) {
            // The join means the completion runs on another thread before getUserInfo returns,
            // which tests that the client moves the answer onto the main thread.
            std::thread([completion, userId] {
                completion(IMUserInfo{userId, QStringLiteral("远方"), {}});
            }).join();
            return;
        }
        for (int i = 0; i < answers; ++i) completion(IMUserInfo{userId, QStringLiteral("名字%1").arg(i), {}});
    }
    int answers = 1;
    bool otherThread = false;
    bool keep = false;
    // Holds a copy of the completion only when `keep` is true, so the test can call it later, more
    // than once, after the request has already returned.
    std::function<void(std::optional<IMUserInfo>)> kept;
    QStringList asked;
};

// Members are constructed in declaration order, so the virtual clock and the sandbox exist before
// the client is made and outlive it.
class LocalMessagingTest : public ::testing::Test {
protected:
    // The observer appends "note:text:left" events to the recorder's list, so they interleave with
    // the delegate events; "?" marks a notification that carries no message record.
    void SetUp() override {
        client.setConnectionStatusDelegate(recorder);
        client.setReceiveMessageDelegate(recorder);
        client.initWithAppKey(QStringLiteral("abcdefghijklm"));
        client.setCurrentUserInfo({QStringLiteral("u1"), QStringLiteral("我"), {}});
        NotificationCenter::defaultCenter().addObserver(
            lifetime, MessagingClient::messageReceivedNotification, [this](const Notification& note) {
                auto m = note.record<IMMessage>(QStringLiteral("message"));
                recorder->events.append(QStringLiteral("note:%1:%2")
                                            .arg(m ? m->text : QStringLiteral("?"))
                                            .arg(note.userInfo.value(QStringLiteral("left")).toInt()));
                recorder->onMain.append(MainQueue::isMainThread());
            });
    }
    // Returns "success:user", "error:code" or "tokenIncorrect", or an empty string if no block ran
    // at all.
    QString connect(const QString& token = QStringLiteral("tok")) {
        QString outcome;
        client.connect(
            token, [&](const QString& user) { outcome = "success:" + user; },
            [&](int code) { outcome = "error:" + QString::number(code); },
            [&] { outcome = "tokenIncorrect"; });
        // Each outcome must be queued rather than given inside connect; the following runUntilIdle
        // is what delivers it.
        EXPECT_TRUE(outcome.isEmpty()) << "answered before returning";
        VirtualTime::runUntilIdle();
        return outcome;
    }

    VirtualTime time;
    TestSandbox sandbox;
    LocalMessagingClient client;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // The observer is registered against this lifetime; as the last member it is destroyed before
    // the recorder that the observer writes into.
    Lifetime lifetime;
};

TEST_F(LocalMessagingTest, ConnectOutcomes) {
    EXPECT_EQ(connect(), "success:u1");
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(recorder->statuses, QList<qint64>{connection_status::connected});

    client.refuseToken(QStringLiteral("old"));
    EXPECT_EQ(connect(QStringLiteral("old")), "tokenIncorrect");
    // A refused token reports status 31004 to the delegate and leaves the client disconnected; an
    // empty token takes the same path.
    EXPECT_EQ(recorder->statuses.last(), 31004);
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(connect(QString()), "tokenIncorrect");

    // This client is never given an app key, so connect must fail with notInitialized through the
    // error block alone; the success and token blocks are passed empty.
    LocalMessagingClient fresh;
    fresh.setCurrentUserInfo({QStringLiteral("u1"), {}, {}});
    QString outcome;
    fresh.connect(QStringLiteral("tok"), {}, [&](int code) { outcome = QString::number(code); }, {});
    VirtualTime::runUntilIdle();
    EXPECT_EQ(outcome, QString::number(messaging_error::notInitialized));

    // With an empty current user, the error block gets noCurrentUser even though the client is
    // initialized.
    client.setCurrentUserInfo({});
    EXPECT_EQ(connect(), "error:" + QString::number(messaging_error::noCurrentUser));
}

TEST_F(LocalMessagingTest, LoggedInElsewhereReportsSixAndDisconnects) {
    ASSERT_EQ(connect(), "success:u1");
    // Being kicked offline must report status 6 on the main thread and drop the connection.
    client.kickOffline();
    VirtualTime::runUntilIdle();
    EXPECT_EQ(recorder->statuses.last(), 6);
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(std::all_of(recorder->onMain.begin(), recorder->onMain.end(), [](bool b) { return b; }));
}

// Messages received while offline produce no events until connect. Then they arrive in order, each
// with `left` counting the messages still to come in the burst: 2, 1, 0. The delegate hears each
// message before the notification is posted.
TEST_F(LocalMessagingTest, MessagesHeldWhileOfflineArriveAsOneBurstOnMainWithTheDelegateFirst) {
    client.receiveText(QStringLiteral("p1"), QStringLiteral("a"), IMUserInfo{{}, QStringLiteral("小明"), {}});
    client.receiveText(QStringLiteral("p2"), QStringLiteral("b"));
    client.receiveText(QStringLiteral("p1"), QStringLiteral("c"));
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(recorder->events.isEmpty());
    ASSERT_EQ(connect(), "success:u1");
    EXPECT_EQ(recorder->events, (QStringList{"delegate:a:2", "note:a:2", "delegate:b:1", "note:b:1",
                                             "delegate:c:0", "note:c:0"}));
    EXPECT_TRUE(std::all_of(recorder->onMain.begin(), recorder->onMain.end(), [](bool b) { return b; }));

    // Connected: each arrives by itself.
    recorder->events.clear();
    // Once connected, each message is its own burst, so `left` is 0.
    client.receiveText(QStringLiteral("p3"), QStringLiteral("d"));
    VirtualTime::runUntilIdle();
    EXPECT_EQ(recorder->events, (QStringList{"delegate:d:0", "note:d:0"}));
}

TEST_F(LocalMessagingTest, UnreadCountsByConversationType) {
    ASSERT_EQ(connect(), "success:u1");
    const QList<int> badgeTypes{1, 2, 7, 8, 3};
    // Only private chats hold messages here: two from p1 and one from p2 give 3, and the user's
    // own sent message adds none.
    EXPECT_EQ(client.unreadCount(badgeTypes), 0);
    client.receiveText(QStringLiteral("p1"), QStringLiteral("a"));
    client.receiveText(QStringLiteral("p1"), QStringLiteral("b"));
    client.receiveText(QStringLiteral("p2"), QStringLiteral("c"));
    client.sendText(conversation_type::privateChat, QStringLiteral("p2"), QStringLiteral("mine"));
    VirtualTime::runUntilIdle();
    struct Case {
        QList<int> types;
        int count;
    };
    // Cases: all badge types give 3, type 1 alone gives 3, the other types give 0, and an empty
    // type list gives 0.
    const Case cases[] = {{badgeTypes, 3}, {{1}, 3}, {{2, 7, 8, 3}, 0}, {{}, 0}};
    for (const Case& c : cases) EXPECT_EQ(client.unreadCount(c.types), c.count);
    // Clearing p1 removes its 2, which leaves p2's 1.
    client.clearUnread(conversation_type::privateChat, QStringLiteral("p1"));
    EXPECT_EQ(client.unreadCount(badgeTypes), 1);

    // Another user on the same device sees none of it.
    client.setCurrentUserInfo({QStringLiteral("u2"), {}, {}});
    EXPECT_EQ(client.unreadCount(badgeTypes), 0);
    EXPECT_TRUE(client.conversations(badgeTypes).isEmpty());
}

TEST_F(LocalMessagingTest, OneConversationPerPeerKeptAcrossLaunches) {
    ASSERT_EQ(connect(), "success:u1");
    client.receiveText(QStringLiteral("p1"), QStringLiteral("你好"),
                       IMUserInfo{{}, QStringLiteral("小明"), {}});
    client.sendText(conversation_type::privateChat, QStringLiteral("p1"), QStringLiteral("嗨"));
    client.sendText(conversation_type::privateChat, QStringLiteral("p2"), QStringLiteral("在吗"));
    client.setConversationTitle(conversation_type::privateChat, QStringLiteral("p2"), QStringLiteral("小红"));
    // A title before any message does not make a row.
    client.setConversationTitle(conversation_type::privateChat, QStringLiteral("p3"), QStringLiteral("无"));
    VirtualTime::runUntilIdle();

    // A new client for the same user reads what the first stored in the sandbox, which shows the
    // data outlives the object.
    LocalMessagingClient relaunched;
    relaunched.setCurrentUserInfo({QStringLiteral("u1"), {}, {}});
    const QList<IMConversation> list = relaunched.conversations({1});
    // Two rows: p1 and p2. Setting a title for p3, which has no messages, must not create a third.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].targetId, QStringLiteral("p2"));  // newest first
    EXPECT_EQ(list[0].title, QStringLiteral("小红"));
    EXPECT_EQ(list[0].lastText, QStringLiteral("在吗"));
    // p1 has no explicit title, so its title comes from the sender info on its incoming message.
    // Its unread count is 1 because the reply sent to p1 does not count.
    EXPECT_EQ(list[1].title, QStringLiteral("小明"));
    EXPECT_EQ(list[1].unreadCount, 1);

    const QList<IMMessage> chat = relaunched.messages(1, QStringLiteral("p1"));
    ASSERT_EQ(chat.size(), 2);
    EXPECT_FALSE(chat[0].outgoing);
    EXPECT_EQ(chat[0].senderUserId, QStringLiteral("p1"));
    ASSERT_TRUE(chat[0].senderInfo);
    EXPECT_EQ(chat[0].senderInfo->name, QStringLiteral("小明"));
    EXPECT_TRUE(chat[1].outgoing);
    EXPECT_EQ(chat[1].senderUserId, QStringLiteral("u1"));
    // Message ids rise in the order the messages were stored; the incoming "你好" came before the
    // outgoing "嗨".
    EXPECT_LT(chat[0].messageId, chat[1].messageId);
}

TEST_F(LocalMessagingTest, TextsWithQuotesAndSqlAreStoredAsText) {
    ASSERT_EQ(connect(), "success:u1");
    const QString tricky = QStringLiteral("'); DROP TABLE messages; --");
    // The same text is used as target id and as message body; both must come back unchanged, with
    // exactly one conversation.
    client.sendText(1, tricky, tricky);
    EXPECT_EQ(client.messages(1, tricky).value(0).text, tricky);
    EXPECT_EQ(client.conversations({1}).size(), 1);
}

TEST_F(LocalMessagingTest, ScriptedPeerAnswersOnTheClock) {
    ASSERT_EQ(connect(), "success:u1");
    // The peer replies 2.0 virtual seconds after being sent to, using the listed texts.
    client.addPeer({QStringLiteral("bot"), QStringLiteral("小助手"), {}},
                   {QStringLiteral("一"), QStringLiteral("二")}, 2.0);
    bool sent = false;
    client.sendText(1, QStringLiteral("bot"), QStringLiteral("hi"), [&](bool ok) { sent = ok; });
    client.sendText(1, QStringLiteral("bot"), QStringLiteral("hi again"));
    // At 1.9 seconds the send has completed but no reply has arrived; at 2.1 seconds both replies
    // have arrived, each as its own burst with left 0.
    VirtualTime::advance(1.9);
    EXPECT_TRUE(sent);
    EXPECT_TRUE(recorder->events.isEmpty());
    VirtualTime::advance(0.2);
    EXPECT_EQ(recorder->events, (QStringList{"delegate:一:0", "note:一:0", "delegate:二:0", "note:二:0"}));
    // The conversation takes its title from the peer's user info.
    EXPECT_EQ(client.conversations({1}).value(0).title, QStringLiteral("小助手"));

    // Offline: the send is kept but not sent, and the peer stays quiet.
    client.logout();
    client.sendText(1, QStringLiteral("bot"), QStringLiteral("x"), [&](bool ok) { sent = ok; });
    VirtualTime::advance(5);
    // `sent` was already true, so false here shows the completion ran with false. The 5 stored
    // messages are the two sends, the two replies and the offline send.
    EXPECT_FALSE(sent);
    EXPECT_EQ(client.messages(1, QStringLiteral("bot")).size(), 5);
}

// A token is lowercased when it is pure hex of even length; any other input is ignored and the
// earlier token stays.
TEST_F(LocalMessagingTest, DeviceTokenIsTakenOnlyAsHex) {
    struct Case {
        QString given;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("0A1b2c3D"), QStringLiteral("0a1b2c3d")},
        {QStringLiteral("<0a1b 2c3d>"), QStringLiteral("0a1b2c3d")},  // not hex: ignored, previous kept
        {QStringLiteral("abc"), QStringLiteral("0a1b2c3d")},          // odd length
        {QStringLiteral("ffee"), QStringLiteral("ffee")},
    };
    // Cases share one client and run in order, so the rejected inputs depend on "0a1b2c3d" being
    // stored by the first case.
    for (const Case& c : cases) {
        client.setDeviceToken(c.given);
        EXPECT_EQ(client.deviceToken(), c.kept) << c.given.toStdString();
    }
}

// The completion must run exactly once on the main thread whatever the source does: answer twice,
// never answer, answer from another thread, or be absent. Missing answers count as one empty
// answer.
TEST_F(LocalMessagingTest, UserInfoIsAnsweredExactlyOnceOnMain) {
    struct Case {
        const char* name;
        int answers;
        bool otherThread;
        bool keep;
        bool withSource;
        QString expected;  // "" = none
    };
    const Case cases[] = {
        {"one answer", 1, false, false, true, QStringLiteral("名字0")},
        {"two answers", 2, false, false, true, QStringLiteral("名字0")},
        {"no answer, completion dropped", 0, false, false, true, QString()},
        {"from another thread", 0, true, false, true, QStringLiteral("远方")},
        {"no source", 0, false, false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = std::make_shared<Source>();
        source->answers = c.answers;
        source->otherThread = c.otherThread;
        source->keep = c.keep;
        client.setUserInfoDataSource(c.withSource ? source : nullptr);
        QStringList got;
        bool allOnMain = true;
        client.userInfo(QStringLiteral("p9"), [&](std::optional<IMUserInfo> info) {
            got.append(info ? info->name : QString());
            allOnMain = allOnMain && MainQueue::isMainThread();
        });
        VirtualTime::runUntilIdle();
        // A one-item list: with "two answers" only "名字0" gets through, and a dropped or missing
        // answer yields a single empty name.
        EXPECT_EQ(got, QStringList{c.expected});
        EXPECT_TRUE(allOnMain);
    }

    // A source that keeps the completion answers when it decides to, once.
    auto source = std::make_shared<Source>();
    source->answers = 0;
    source->keep = true;
    client.setUserInfoDataSource(source);
    int calls = 0;
    client.userInfo(QStringLiteral("p9"), [&](std::optional<IMUserInfo>) { ++calls; });
    VirtualTime::runUntilIdle();
    // The source has not called back yet, so nothing is delivered even after the clock goes idle.
    EXPECT_EQ(calls, 0);
    source->kept(IMUserInfo{});
    source->kept(IMUserInfo{});
    source->kept = nullptr;
    VirtualTime::runUntilIdle();
    // Two later calls of the kept completion reach the caller once.
    EXPECT_EQ(calls, 1);
}

// The fake's scripted outcome decides connect: tokenIncorrect runs the token block and reports
// 31004. emitStatus reaches the delegate with no clock run in between.
TEST(FakeMessagingClientTest, ScriptsConnectStatusMessagesAndUnreadCounts) {
    VirtualTime time;
    FakeMessagingClient fake;
    auto recorder = std::make_shared<Recorder>();
    fake.setConnectionStatusDelegate(recorder);
    fake.setReceiveMessageDelegate(recorder);
    fake.nextOutcome = FakeMessagingClient::ConnectOutcome::tokenIncorrect;
    bool refused = false;
    fake.connect(QStringLiteral("t"), {}, {}, [&] { refused = true; });
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(refused);
    EXPECT_EQ(recorder->statuses, QList<qint64>{31004});
    fake.emitStatus(6);
    EXPECT_EQ(recorder->statuses.last(), 6);

    fake.unreadByType = {{1, 2}, {3, 5}, {6, 100}};
    // Sums unreadByType over the asked types: type 1 gives 2 and type 3 gives 5, so 7. Type 6 is
    // not asked, so its 100 is left out, and each query is recorded.
    EXPECT_EQ(fake.unreadCount({1, 2, 7, 8, 3}), 7);
    EXPECT_EQ(fake.unreadQueries.last(), (QList<int>{1, 2, 7, 8, 3}));

    IMMessage m;
    m.targetId = QStringLiteral("p");
    m.text = QStringLiteral("x");
    // deliver passes the given left count, 4, straight to the delegate and adds a conversation for
    // the message's target.
    fake.deliver(m, 4);
    EXPECT_EQ(recorder->events, QStringList{"delegate:x:4"});
    EXPECT_EQ(fake.conversations({1}).size(), 1);
}

}  // namespace
