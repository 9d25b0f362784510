/*
 * Tests the local push, analytics, hot-patch and phone kits, each inside a TestSandbox so their
 * files stay apart. Push checks token formatting, a device token kept once per sandbox, recorded
 * registrations, and notifications from another thread that reach the handler only once
 * VirtualTime drains the main queue. Analytics writes one JSON line per event without the start
 * key, the hot patch only counts calls and writes nothing, and HotPatch::setShared lets a
 * FakeHotPatch take the shared slot. The phone keeps a call log per sandbox that holds only calls
 * that were placed.
 */
#include "platform/kits/FakeHotPatch.h"
#include "platform/kits/LocalAnalytics.h"
#include "platform/kits/LocalHotPatch.h"
#include "platform/kits/LocalPhone.h"
#include "platform/kits/LocalPush.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Sandbox.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

namespace {

// A 17-byte token is described as hex in groups of 4 bytes separated by spaces inside angle
// brackets; the 17th byte makes a short last group, "ff".
TEST(Push, TokenDescriptionAndHex) {
    const QByteArray token = QByteArray::fromHex("0a1b2c3d4e5f60718293a4b5c6d7e8f9ff");
    EXPECT_EQ(Push::tokenDescription(token), QStringLiteral("<0a1b2c3d 4e5f6071 8293a4b5 c6d7e8f9 ff>"));
    EXPECT_EQ(Push::tokenHex(token), QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9ff"));
    // What the shell does with the description: strip "<", ">" and " ".
    QString stripped = Push::tokenDescription(token);
    stripped.remove(u'<').remove(u'>').remove(u' ');
    EXPECT_EQ(stripped, Push::tokenHex(token));
    // An empty token still gets its brackets.
    EXPECT_EQ(Push::tokenDescription({}), QStringLiteral("<>"));
}

// The token is 32 bytes, made on the first request and stored in the sandbox, so a second
// LocalPush there reads the same one back. Registration calls are only recorded, and no file the
// kit writes may hold the start key.
TEST(Push, LocalTokenIsMadeOncePerSandboxAndRecordsRegistrations) {
    QByteArray first;
    {
        TestSandbox sandbox;
        LocalPush push;
        first = push.deviceToken();
        EXPECT_EQ(first.size(), 32);
        // A new LocalPush in the same sandbox returns the same token, so the token is read from
        // the sandbox rather than held in the object.
        EXPECT_EQ(LocalPush().deviceToken(), first);  // kept in the sandbox
        push.start(QStringLiteral("secret-key"), {});
        const UserNotificationCategory category{
            QStringLiteral("category1"),
            {{QStringLiteral("action1_identifier"), QStringLiteral("Accept"),
              UserNotificationAction::ActivationMode::foreground, false, false},
             {QStringLiteral("action2_identifier"), QStringLiteral("Reject"),
              UserNotificationAction::ActivationMode::background, true, true}}};
        push.registerForRemoteNotificationTypes(push_types::badge | push_types::sound | push_types::alert,
                                                {category});
        push.registerDeviceToken(first);
        EXPECT_TRUE(push.isStarted());
        // The OR of the three flags passed above is stored as given, 7 here.
        EXPECT_EQ(push.registeredTypes(), 7);
        EXPECT_EQ(push.registeredCategories(), QList<UserNotificationCategory>{category});
        EXPECT_EQ(push.registeredToken(), first);
        // Nothing the kit writes holds the key (the token file among them).
        int files = 0;
        // Hidden files and subfolders are included, so a key written anywhere in the sandbox is
        // found.
        QDirIterator it(sandbox.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains("secret-key"));
            ++files;
        }
        // At least the token file must exist, so the scan above cannot pass by finding no files.
        EXPECT_GE(files, 1);
    }
    // Another sandbox has no stored token, so a new one is made and it differs.
    TestSandbox other;
    EXPECT_NE(LocalPush().deviceToken(), first);
}

// deliver() may be called from any thread; the delivery handler runs only once the main queue is
// drained, and it hands the note on to handleRemoteNotification, which records it.
TEST(Push, InjectedNotificationsArriveOnMain) {
    TestSandbox sandbox;
    VirtualTime time;
    auto push = std::make_shared<LocalPush>();
    QList<QVariantMap> got;
    push->setDeliveryHandler([&](const QVariantMap& userInfo) {
        got.append(userInfo);
        push->handleRemoteNotification(userInfo);
    });
    const QVariantMap note{
        {QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("hi")}}}};
    // join() makes sure deliver() has returned before the check, so an empty list means delivery
    // was queued, not lost or in progress.
    std::thread([&] { push->deliver(note); }).join();
    EXPECT_TRUE(got.isEmpty());
    time.runUntilIdle();
    EXPECT_EQ(got, QList<QVariantMap>{note});
    EXPECT_EQ(push->handledNotifications(), QList<QVariantMap>{note});
}

// Nothing is logged as started before start(). Each event is then one line of the log file, with
// numeric attributes kept as numbers and the app key left out.
TEST(Analytics, StartThenEventsAreJsonLinesWithoutTheKey) {
    TestSandbox sandbox;
    LocalAnalytics analytics;
    EXPECT_FALSE(analytics.isStarted());
    analytics.start(QStringLiteral("0123456789abcdef01234567"));
    EXPECT_TRUE(analytics.isStarted());
    analytics.event(QStringLiteral("RequestTimeIntervalEventCount"),
                    {{QStringLiteral("url"), QStringLiteral("a.htm")}});
    analytics.event(
        QStringLiteral("RequestFailureEventCount"),
        {{QStringLiteral("url"), QStringLiteral("b.htm")}, {QStringLiteral("timeInterval"), 12.5}});
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[1].attributes.value(QStringLiteral("timeInterval")).toDouble(), 12.5);
    QFile log(analytics.path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Two events give exactly two newline-ended lines.
    EXPECT_EQ(text.count('\n'), 2);
    EXPECT_FALSE(text.contains("0123456789abcdef01234567"));
}

// start() and sync() are counted but fetch nothing and create nothing, so the sandbox root stays
// empty. A shared instance can be swapped in through HotPatch::setShared.
TEST(HotPatch, StartAndSyncOnlyRecord) {
    TestSandbox sandbox;
    LocalHotPatch patch;
    patch.start(QStringLiteral("0123456789abcdef"));
    patch.sync();
    patch.sync();
    EXPECT_TRUE(patch.isStarted());
    EXPECT_EQ(patch.syncCount(), 2);
    // Nothing fetched, nothing written.
    EXPECT_TRUE(QDir(sandbox.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    auto fake = std::make_shared<FakeHotPatch>();
    // Calls through HotPatch::shared() now go to the fake, which lists them in order.
    HotPatch::setShared(fake);
    HotPatch::shared()->start(QStringLiteral("k"));
    HotPatch::shared()->sync();
    EXPECT_EQ(fake->calls, QStringList({QStringLiteral("start"), QStringLiteral("sync")}));
    // The shared slot is cleared so that later tests do not reach this fake.
    HotPatch::setShared(nullptr);
}

}  // namespace

// dial() trims the number and refuses one that is empty, blank, or made of non-digit text. A
// placed call is logged with a valid time, and a number with slashes or dots is stored as data,
// never used to build a path.
TEST(Phone, CallsAreLoggedPerSandboxAndNumberlessOnesRefused) {
    const struct {
        const char* number;
        bool placed;
        const char* logged;
    } cases[] = {
        {"10086", true, "10086"}, {"  +86 10 8888-6666 ", true, "+86 10 8888-6666"},
        {"", false, nullptr},     {"   ", false, nullptr},
        {"客服", false, nullptr}, {"123/../x?y#z", true, "123/../x?y#z"},  // data in the log, never a path
    };
    // The log is kept in this sandbox, so the cases share one log, read back in order after the
    // loop.
    TestSandbox sandbox;
    LocalPhone phone;
    QStringList expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(phone.dial(QString::fromUtf8(c.number)), c.placed);
        if (c.logged) expected << QString::fromUtf8(c.logged);
    }
    QStringList logged;
    for (const auto& call : LocalPhone::calls()) {
        logged << call.number;
        EXPECT_TRUE(call.time.isValid());
    }
    EXPECT_EQ(logged, expected);
    // The log file lives under the sandbox's private folder.
    EXPECT_TRUE(LocalPhone::logPath().startsWith(QDir(Sandbox::privateDir()).path()));
    {
        // Another sandbox starts with an empty log.
        TestSandbox fresh;
        EXPECT_TRUE(LocalPhone::calls().isEmpty()) << "a new sandbox has its own log";
    }
}
