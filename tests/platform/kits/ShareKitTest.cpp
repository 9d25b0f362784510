/*
 * Tests LocalShareKit's post and login flows, its outbox and account files, its setup from
 * Settings, and the installed checks of SocialApps. The fixture injects a post confirmer and a
 * nickname prompt whose answers come from its send and nickname fields, and it records what the
 * kit passed to them in shown and suggestions. VirtualTime holds back every asynchronous answer
 * until runUntilIdle, and TestSandbox keeps the files each test writes apart from other tests.
 * TearDown resets Settings so that keys set by one test do not leak into the next.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/LocalShareKit.h"
#include "platform/kits/SocialApps.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Settings.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtGui/QColor>

#include <optional>

namespace {

class LocalShareKitTest : public ::testing::Test {
protected:
    // Both callbacks read the fixture's fields when they are called, not when they are installed,
    // so a test can change send or nickname between two calls to the kit.
    void SetUp() override {
        kit.setPostConfirmer([this](const SharePost& post, const std::shared_ptr<UIViewController>&,
                                    std::function<void(bool)> done) {
            // The post is appended before done() is called, so shown also counts posts the user
            // cancelled; platforms the kit refuses never get this far.
            shown.append(post);
            done(send);
        });
        kit.setNicknamePrompt([this](const QString&, const QString& suggested,
                                     const std::shared_ptr<UIViewController>&,
                                     std::function<void(std::optional<QString>)> done) {
            // The kit's suggestion is recorded, so a test can check which earlier nickname the kit
            // offered again.
            suggestions.append(suggested);
            // std::nullopt here plays the user dismissing the prompt, which the login cases expect
            // to come back as share_code::cancelled.
            done(nickname);
        });
    }
    void TearDown() override { Settings::reset(); }

    // Posts and waits for the answer, which must not come synchronously.
    ShareResponse post(const QString& platform, const QString& text, const UIImage& image = {},
                       const ShareUrlResource& resource = {}) {
        // The answer lives on this stack frame; runUntilIdle below drains the queued callback
        // before the frame ends, so the reference captured by the lambda is still valid when it
        // runs.
        std::optional<ShareResponse> answer;
        kit.post(platform, text, image, resource, nullptr, [&](const ShareResponse& r) { answer = r; });
        // An answer already present here would mean the kit called back from inside post(), which
        // the kit must never do.
        EXPECT_FALSE(answer) << "answered before returning";
        VirtualTime::runUntilIdle();
        EXPECT_TRUE(answer);
        // A post that never answers gets a default ShareResponse, so the test reports a failed
        // expectation and goes on rather than throwing from value().
        return answer.value_or(ShareResponse{});
    }
    // Unlike post(), this helper does not check that the answer comes late, because these tests
    // only care about the account that results.
    ShareResponse login(const QString& platform) {
        std::optional<ShareResponse> answer;
        kit.login(platform, nullptr, [&](const ShareResponse& r) { answer = r; });
        VirtualTime::runUntilIdle();
        EXPECT_TRUE(answer);
        return answer.value_or(ShareResponse{});
    }

    // Members are built in declaration order and destroyed in reverse, so the kit is created
    // inside the virtual clock and sandbox and is destroyed before either of them.
    VirtualTime time;
    TestSandbox sandbox;
    LocalShareKit kit;
    // These defaults make every post confirmed and every login answered with the nickname "Alice"
    // unless a test sets them otherwise.
    bool send = true;
    std::optional<QString> nickname = QStringLiteral("Alice");
    QList<SharePost> shown;
    QStringList suggestions;
};

// The outbox is read through a static call, so it keeps growing across the cases in one sandbox:
// it holds 1 entry after "sent", stays at 1 through the cancel and both refusals, and reaches 2
// after "second send".
TEST_F(LocalShareKitTest, PostAnswersByTheUsersChoiceAndKeepsOnlySentPostsInTheOutbox) {
    struct Case {
        const char* name;
        QString platform;
        bool send;
        int code;
        qsizetype outboxAfter;
    };
    const Case cases[] = {
        {"sent", share_platform::sina, true, share_code::success, 1},
        {"cancelled", share_platform::qq, false, share_code::cancelled, 1},
        {"unknown platform", QStringLiteral("facebook"), true, share_code::failed, 1},
        {"empty platform", QString(), true, share_code::failed, 1},
        {"second send", share_platform::wechatTimeline, true, share_code::success, 2},
    };
    // The cases run in order on one kit and one outbox, so each outboxAfter value depends on the
    // cases before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send = c.send;
        const ShareResponse r = post(c.platform, QStringLiteral("正文"));
        EXPECT_EQ(r.responseCode, c.code);
        // The response echoes back the platform it was given, even an unknown or empty one.
        EXPECT_EQ(r.platform, c.platform);
        EXPECT_EQ(LocalShareKit::outbox().size(), c.outboxAfter);
    }
    // Unknown platforms never reach the sheet.
    EXPECT_EQ(shown.size(), 3);
}

// A wechatSession post with a link, a message type, a URL resource and a picture must keep every
// one of them in its single outbox entry.
TEST_F(LocalShareKitTest, OutboxEntryCarriesTextLinkTypeResourceAndPicture) {
    ShareData& data = kit.shareData();
    data.wechatSession = {QStringLiteral("http://site/show.html?qid=7&fromCode=1"), QStringLiteral("标题")};
    data.wechatMessageType = share_message_type::wechatWebPage;
    UIImage image = UIImage::imageWithColor(QColor(227, 88, 80), CGSize(8, 6));
    ASSERT_EQ(post(share_platform::wechatSession, QStringLiteral("问题内容"), image,
                   {ShareUrlResource::imageType, QStringLiteral("http://img/p.png")})
                  .responseCode,
              share_code::success);

    const QList<SharePost> outbox = LocalShareKit::outbox();
    ASSERT_EQ(outbox.size(), 1);
    const SharePost& p = outbox.first();
    EXPECT_EQ(p.platform, share_platform::wechatSession);
    EXPECT_EQ(p.text, QStringLiteral("问题内容"));
    EXPECT_EQ(p.link, data.wechatSession);
    // The outbox stores the message type as a plain integer: the value of the
    // share_message_type::wechatWebPage set above.
    EXPECT_EQ(p.messageType, 3);
    // The resource type is likewise kept as an integer: the value of ShareUrlResource::imageType
    // passed to post().
    EXPECT_EQ(p.resource.resourceType, 1);
    EXPECT_EQ(p.resource.url, QStringLiteral("http://img/p.png"));
    // Comparing the size shows the picture reached the outbox, not just a placeholder for it.
    EXPECT_EQ(p.image.size(), CGSize(8, 6));
    EXPECT_TRUE(p.time.isValid());
}

// Settings made once through shareData() apply to every later post. Each platform takes only its
// own link and message type: qzone uses qqMessageType, wechatTimeline uses wechatMessageType, and
// the sina post shows no link at all.
TEST_F(LocalShareKitTest, SharedDataPersistsBetweenPostsAndEachPlatformGetsItsOwn) {
    ShareData& data = kit.shareData();
    data.qzone = {QStringLiteral("http://site?fromCode=5"), QStringLiteral(" ")};
    data.qqMessageType = share_message_type::qqImage;
    data.wechatMessageType = share_message_type::wechatImage;
    // Two qzone posts in a row; the second one, shown[1], shows that the link and type still apply
    // after a first post.
    post(share_platform::qzone, QString());
    post(share_platform::qzone, QString());
    post(share_platform::sina, QStringLiteral("text  http://site?fromCode=3"));
    post(share_platform::wechatTimeline, QString());
    ASSERT_EQ(shown.size(), 4);
    // A title made of one space is kept as given, not trimmed and not treated as missing.
    EXPECT_EQ(shown[1].link.title, QStringLiteral(" "));
    EXPECT_EQ(shown[1].messageType, 1);
    EXPECT_EQ(shown[2].link, ShareLink{});  // Weibo carries its link in the text
    // The wechatTimeline post takes wechatMessageType (share_message_type::wechatImage), not the
    // qqImage type set for qzone.
    EXPECT_EQ(shown[3].messageType, 2);
}

// The kit has to create a folder at outboxDir(); a plain file written at that path first makes
// that impossible.
TEST_F(LocalShareKitTest, AnUnwritableOutboxIsAFailureNotASuccess) {
    // A file where the folder should be.
    ASSERT_TRUE(atomic_file::write(LocalShareKit::outboxDir(), "x"));
    // The write fails even though the confirmer said send, and the answer must say failed, not
    // success.
    EXPECT_EQ(post(share_platform::sina, QStringLiteral("t")).responseCode, share_code::failed);
}

// A login prompts for a nickname and stores an SnsAccount per platform. Its id is kept in the
// sandbox and reused on every later login there, so a second sandbox gives a different id.
TEST_F(LocalShareKitTest, LoginKeepsAStableIdPerPlatformAndSandbox) {
    ASSERT_EQ(login(share_platform::qq).responseCode, share_code::success);
    const SnsAccount qq = kit.accounts().value(share_platform::qq);
    EXPECT_EQ(qq.platformName, share_platform::qq);
    EXPECT_EQ(qq.userName, QStringLiteral("Alice"));
    // A qq login fills openId and userId with the same 32-character value and leaves unionId
    // empty.
    EXPECT_EQ(qq.openId.size(), 32);
    EXPECT_EQ(qq.openId, qq.userId);
    EXPECT_TRUE(qq.unionId.isEmpty());

    // The second login trims the new nickname and keeps the id, and the prompt is offered the
    // previous name "Alice" as its suggestion.
    nickname = QStringLiteral("  Bob ");
    ASSERT_EQ(login(share_platform::qq).responseCode, share_code::success);
    EXPECT_EQ(kit.accounts().value(share_platform::qq).openId, qq.openId);
    EXPECT_EQ(kit.accounts().value(share_platform::qq).userName, QStringLiteral("Bob"));
    EXPECT_EQ(suggestions.last(), QStringLiteral("Alice"));

    // A sina account has a userId of its own, different from qq's, and no openId.
    ASSERT_EQ(login(share_platform::sina).responseCode, share_code::success);
    const SnsAccount weibo = kit.accounts().value(share_platform::sina);
    EXPECT_FALSE(weibo.userId.isEmpty());
    EXPECT_NE(weibo.userId, qq.openId);
    EXPECT_TRUE(weibo.openId.isEmpty());

    // Only the wechatSession account is checked for a unionId.
    ASSERT_EQ(login(share_platform::wechatSession).responseCode, share_code::success);
    EXPECT_FALSE(kit.accounts().value(share_platform::wechatSession).unionId.isEmpty());

    // A new kit in the same sandbox is the same user; another sandbox is not.
    LocalShareKit again;
    // Generic parameters stand in for the arguments this prompt ignores; only the completion is
    // typed, so that the lambda converts to the prompt's std::function.
    again.setNicknamePrompt([](auto&&, auto&&, auto&&, std::function<void(std::optional<QString>)> done) {
        done(QStringLiteral("Carol"));
    });
    std::optional<ShareResponse> answer;
    again.login(share_platform::qq, nullptr, [&](const ShareResponse& r) { answer = r; });
    VirtualTime::runUntilIdle();
    EXPECT_EQ(again.accounts().value(share_platform::qq).openId, qq.openId);
    {
        // This block ends before the function returns, so other and elsewhere are destroyed before
        // the fixture's own sandbox and kit.
        TestSandbox other;
        LocalShareKit elsewhere;
        elsewhere.setNicknamePrompt(
            [](auto&&, auto&&, auto&&, std::function<void(std::optional<QString>)> done) {
                done(QStringLiteral("Dan"));
            });
        // An empty completion is passed because only the stored account is checked afterwards.
        elsewhere.login(share_platform::qq, nullptr, {});
        VirtualTime::runUntilIdle();
        EXPECT_NE(elsewhere.accounts().value(share_platform::qq).openId, qq.openId);
    }
}

// Three logins that each end without an account: a dismissed prompt gives cancelled, a nickname
// that trims to nothing gives failed, and qzone gives failed because it is a share target and not
// a login platform.
TEST_F(LocalShareKitTest, LoginCancelledEmptyOrUnknownGivesNoAccount) {
    struct Case {
        const char* name;
        QString platform;
        std::optional<QString> nickname;
        int code;
    };
    const Case cases[] = {
        {"cancelled", share_platform::qq, std::nullopt, share_code::cancelled},
        {"blank nickname", share_platform::sina, QStringLiteral("   "), share_code::failed},
        {"not a login platform", share_platform::qzone, QStringLiteral("A"), share_code::failed},
    };
    // These cases run on one kit, so the final isEmpty check covers all three of them together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nickname = c.nickname;
        EXPECT_EQ(login(c.platform).responseCode, c.code);
    }
    EXPECT_TRUE(kit.accounts().isEmpty());
}

// Account data that does not parse is moved aside to a file ending in ".corrupt", and the login
// still succeeds with a fresh account.
TEST_F(LocalShareKitTest, ACorruptAccountFileIsSetAsideNotFatal) {
    ASSERT_TRUE(atomic_file::write(sandbox.path("Library/Private/share-accounts.json"), "{not json"));
    EXPECT_EQ(login(share_platform::qq).responseCode, share_code::success);
    EXPECT_TRUE(QFile::exists(sandbox.path("Library/Private/share-accounts.json.corrupt")));
}

// configure() reads app ids and installed flags from Settings. qq and qzone are hidden because
// share.qqInstalled was never set, while wechatSession stays visible. handleOpenURL() accepts only
// a scheme built from a configured id: "wx" followed by the share.wechatAppId value, or "tencent"
// followed by the share.qqAppId value. Another scheme, "tencent" with no id after it, and an empty
// URL are all refused.
TEST_F(LocalShareKitTest, ConfigureHidesMissingAppsAndRecognisesOnlyItsOwnReturnSchemes) {
    Settings::set("share.wechatAppId", "wxd0123456789abcdef");
    Settings::set("share.qqAppId", "1104567890");
    Settings::set("share.appKey", "0123456789abcdef01234567");
    Settings::set("share.wechatInstalled", true);
    kit.configure();
    EXPECT_TRUE(kit.isConfigured());
    EXPECT_TRUE(kit.hiddenPlatforms().contains(share_platform::qq));
    EXPECT_TRUE(kit.hiddenPlatforms().contains(share_platform::qzone));
    EXPECT_FALSE(kit.hiddenPlatforms().contains(share_platform::wechatSession));

    EXPECT_TRUE(kit.handleOpenURL(QUrl(QStringLiteral("wxwxd0123456789abcdef://platformId=wechat"))));
    EXPECT_TRUE(kit.handleOpenURL(QUrl(QStringLiteral("tencent1104567890://qzapp/mqzone/0"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl(QStringLiteral("zephyrine://open"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl(QStringLiteral("tencent://x"))));
    EXPECT_FALSE(kit.handleOpenURL(QUrl()));
}

// One secret value is put in every key setting. The kit then configures, posts and logs in with
// debug logging on, and no captured log line and no outbox file may contain that value.
TEST_F(LocalShareKitTest, SecretsNeverReachTheLogOrTheOutbox) {
    const QString secret = QStringLiteral("S3CR3T0123456789abcdef42");
    Settings::set("share.appKey", secret);
    Settings::set("share.wechatAppSecret", secret);
    Settings::set("share.qqAppKey", secret);
    // Static, because qInstallMessageHandler takes a plain function pointer: the handler below
    // cannot capture locals, so it has to reach a variable with static storage.
    static QStringList captured;
    captured.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("zeph.kit.debug=true"));
    // The previous handler is kept so that it can be put back once the kit's calls are done.
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& msg) { captured.append(msg); });
    kit.setLogEnabled(true);
    kit.configure();
    post(share_platform::sina, QStringLiteral("hello"));
    login(share_platform::qq);
    // Logging is restored before the checks, so gtest's own output is not captured and later tests
    // log as usual.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Without at least one captured line the loop below would pass on nothing, so this proves that
    // logging actually happened.
    EXPECT_FALSE(captured.isEmpty());
    for (const QString& line : captured) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    // Every file in the outbox is checked, whatever the kit named it.
    for (const QFileInfo& f : QDir(LocalShareKit::outboxDir()).entryInfoList(QDir::Files)) {
        QByteArray bytes;
        ASSERT_TRUE(atomic_file::read(f.filePath(), &bytes));
        EXPECT_FALSE(bytes.contains(secret.toUtf8()));
    }
}

// The installed checks read Settings on each call and are false while no setting exists, so
// flipping one key changes the next answer and leaves the other platform alone.
TEST(SocialAppsTest, InstalledChecksFollowTheSettingsOnEveryCall) {
    EXPECT_FALSE(SocialApps::isQQInstalled());
    EXPECT_FALSE(SocialApps::isWeChatInstalled());
    Settings::set("share.qqInstalled", true);
    EXPECT_TRUE(SocialApps::isQQInstalled());
    EXPECT_FALSE(SocialApps::isWeChatInstalled());
    Settings::set("share.wechatInstalled", true);
    Settings::set("share.qqInstalled", false);
    EXPECT_FALSE(SocialApps::isQQInstalled());
    EXPECT_TRUE(SocialApps::isWeChatInstalled());
    // This test has no fixture TearDown, so it resets Settings itself.
    Settings::reset();
}

}  // namespace
