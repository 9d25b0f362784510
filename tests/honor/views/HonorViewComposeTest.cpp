// Composing the badge on the honor card: only with five stars lit; the stars
// turn while the server is asked; a refusal or failure puts the card back.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionListParam.h"
#include "honor/HonorRegistration.h"
#include "honor/views/HonorStarView.h"
#include "honor/views/HonorView.h"
#include "honor/views/ShareBonusCaptureView.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/SearchResultContentScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/TipLabel.h"

namespace {

// Request path of the compose call. Each test sets this path's reply on the loopback server and
// reads back the requests recorded under it.
const QString kComposePath = QStringLiteral("honor/badgeSynthesis.htm");

// Builds a record for role r12 with 5 badges and 3 remaining. Character i of `stars` sets mark i
// to "true" if it is '1' and to "false" otherwise, so "11110" leaves honor_reply_two false.
// `stars` needs at least five characters because at() is read for indices 0 to 4.
std::shared_ptr<HonorModel> composeRecord(const QString& stars) {
    auto honor = std::make_shared<HonorModel>();
    honor->rolename = QStringLiteral("星野小葵");
    honor->role_id = QStringLiteral("r12");
    honor->badge_number = Number(qint64(5));
    honor->badge_remanant = Number(qint64(3));
    // One mark per star: answering, following, sharing, agreeing, signing in.
    QString* marks[] = {&honor->honor_reply_one, &honor->honor_attention, &honor->honor_share,
                        &honor->honor_praise, &honor->honor_reply_two};
    // The marks are the literal strings "true" and "false", not booleans. These are the same
    // strings the card reads to decide which stars are lit.
    for (int i = 0; i < 5; ++i) *marks[i] = stars.at(i) == QLatin1Char('1') ? "true" : "false";
    return honor;
}

// The window, driver, nav and loopback server used below are inherited from ListScreenTest. This
// fixture adds the honor types and a signed-in account.
class HonorViewComposeTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        // Registered before any card is made, so the card and the screens it opens by name can be
        // created.
        registerHonorTypes();
        // The compose and credit tests expect the form's userid to be u7 and its user_key to be
        // key7, which is this account's qq_key.
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->platformType = QStringLiteral("qq");
        me->qq_key = QStringLiteral("key7");
        UserAccountTool::saveUserAccount(me);
    }
    // The account is cleared before the base teardown, so the next test starts with no signed-in
    // user.
    void TearDown() override {
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }
    // Shows a card in a fresh full-window host with no completion. It then advances 1.5 s, which
    // passes the 0.5 s grow, the 0.2 s settle and the done-star pulse, so taps land on a still
    // card.
    std::shared_ptr<HonorView> showCard(const std::shared_ptr<HonorModel>& honor) {
        auto host = UIView::create(window->bounds());
        window->addSubview(host);
        auto card = HonorView::create();
        card->setHonorModel(honor);
        card->showInview(host, nullptr);
        driver.advance(1.5);
        return card;
    }
    // settleNetwork reports whether the pending requests finished. Three rounds of event
    // processing then let queued reply handlers run before the caller checks the card.
    bool settle() {
        const bool ok = settleNetwork(server);
        for (int i = 0; i < 3; ++i) processPendingEvents();
        return ok;
    }
};

}  // namespace

// With one star still dark ("11110"), a compose tap starts no rotation link, sends nothing and
// keeps the badge image hidden.
TEST_F(HonorViewComposeTest, FourStarsDoNothing) {
    auto card = showCard(composeRecord("11110"));
    driver.tapView(*card->composeButton());
    // 0.3 s gives a rotation time to start, so a null link here means none was ever made.
    driver.advance(0.3);
    EXPECT_EQ(card->link(), nullptr);
    EXPECT_TRUE(server.requests(kComposePath).isEmpty());
    EXPECT_TRUE(card->honerImageView()->isHidden());
}

// Success code "000000", refusal code "100001" and a closed connection. Only the first sets
// honor_acquire and reveals the badge.
TEST_F(HonorViewComposeTest, ComposingTurnsTheStarsThenShowsTheBadgeOrPutsTheCardBack) {
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        bool composed;
    } cases[] = {
        {"composed", LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"), true},
        {"refused", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"no"}})"), false},
        {"cut connection", LoopbackServer::Reply::close(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared per case, so `sent.size()` counts only this case's compose call.
        server.clearRequests();
        server.setReply(kComposePath, c.reply);
        auto honor = composeRecord("11111");
        auto card = showCard(honor);
        // The log captures honor_acquire at the moment the compose block runs. A success must log
        // "before the look", which means the block fires before the record is marked acquired.
        // Failures must not call the block at all.
        QStringList log;
        card->setComposeBlock(
            [&] { log << (honor->honor_acquire ? "composed already" : "before the look"); });
        // Called directly, so the reply cannot come in before the look is checked.
        card->composeAction();
        // The display link exists only while the stars turn. Its presence right after
        // composeAction shows the rotation starts before any reply arrives.
        EXPECT_NE(card->link(), nullptr) << "the stars turn while the server is asked";
        // The button stays disabled while the request is out, so a second tap cannot send a second
        // compose.
        EXPECT_FALSE(card->composeButton()->isUserInteractionEnabled());
        ASSERT_TRUE(settle());
        // 1.2 s lets the rotation wind down and the badge appear after the reply.
        driver.advance(1.2);

        const auto sent = server.requests(kComposePath);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].form().value("userid"), QStringLiteral("u7"));
        EXPECT_EQ(sent[0].form().value("user_key"), QStringLiteral("key7"));
        EXPECT_EQ(sent[0].form().value("virtuaRoleId"), QStringLiteral("r12"));
        // Whatever the reply, the link is gone and the button is live again. The image, the label
        // and all five stars are back to the identity transform.
        EXPECT_EQ(card->link(), nullptr) << "no rotation after the reply";
        EXPECT_TRUE(card->composeButton()->isUserInteractionEnabled());
        EXPECT_TRUE(card->honerImageView()->transform().isIdentity());
        EXPECT_TRUE(card->composeLabel()->transform().isIdentity());
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(card->star(i)->transform().isIdentity());
        EXPECT_EQ(honor->honor_acquire, c.composed);
        EXPECT_EQ(log, c.composed ? QStringList{"before the look"} : QStringList{});
        // Success swaps the star container and the task strip for the badge image, its background
        // and the name label. Failure leaves these visibilities as they were.
        EXPECT_EQ(card->startContainerView()->isHidden(), c.composed);
        EXPECT_EQ(card->honerImageView()->isHidden(), !c.composed);
        EXPECT_EQ(card->honorBackroundImageView()->isHidden(), !c.composed);
        EXPECT_EQ(card->composeLabel()->isHidden(), !c.composed);
        EXPECT_EQ(card->bottomTipView()->isHidden(), c.composed) << "the task line's strip";
        if (c.composed) {
            EXPECT_EQ(card->composeLabel()->text(), QStringLiteral("星野小葵"));
            EXPECT_EQ(card->depictLabel()->text(), QStringLiteral("已领取"));
            EXPECT_EQ(card->bottomLabel()->text(), QStringLiteral("合成成功,获得【星野小葵】徽章"));
            ASSERT_TRUE(driver.saveScreenshot(testOutputPath("honor_card_composed.png")));
        }
        // Each card is hidden and given 1 s to leave before the next case shows its own card on a
        // new host.
        card->hide();
        driver.advance(1);
    }
}

// Covers both a card hidden normally and a card dropped outright. Either way the display link from
// startRotating must end up freed or invalidated, so no frame reaches a card that is gone.
TEST_F(HonorViewComposeTest, NoFramesAfterTheCardClosesOrGoes) {
    // A closed connection means no success path can stop the rotation on its own.
    server.setReply(kComposePath, LoopbackServer::Reply::close());
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        auto card = showCard(composeRecord("11111"));
        card->startRotating();
        // A weak_ptr lets the test inspect the link even after the card, which holds it, has been
        // released.
        std::weak_ptr<CADisplayLink> link = card->link();
        ASSERT_FALSE(link.expired());
        if (destroy) {
            card->removeFromSuperview();
            // The cover is a separate view in the host, so it is removed by hand before the last
            // reference to the card goes.
            if (auto* cover = card->coverView()) cover->removeFromSuperview();
            card.reset();
        } else {
            card->hide();
            driver.advance(1);
            EXPECT_EQ(card->link(), nullptr);
        }
        // Either outcome passes: the link object freed, or still alive but invalid.
        EXPECT_TRUE(link.expired() || !link.lock()->isValid());
    }
}

// The credit endpoint answers with refusal code 100001. Credited cases still expect one update
// notification and a closed card, so those follow the credit reply whatever its code.
TEST_F(HonorViewComposeTest, RedPacketShareOnePlatformAtATime) {
    auto kit = std::make_shared<FakeShareKit>();
    ShareKit::setShared(kit);
    // Shared links are built from this base plus "?fromCode=N", with N per platform: 1, 2, 4 and 5
    // in the table. The sina case expects no link at all.
    Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("https://site.test/"));
    const QString creditPath = QStringLiteral("honor/honourMoney.htm");
    server.setReply(creditPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"no"}})"));
    const struct {
        QString platform;
        const char* link;  // null: no link
        int code;
        const char* toast;  // null: none
        bool credited;
    } cases[] = {
        {"wxsession", "https://site.test/?fromCode=1", 200, "分享成功", true},
        {"wxtimeline", "https://site.test/?fromCode=2", 200, "分享成功", true},
        {"sina", nullptr, 200, "分享成功", true},
        {"qq", "https://site.test/?fromCode=4", 200, "分享成功", true},
        {"qzone", "https://site.test/?fromCode=5", 5052, nullptr, false},
        {"qq", "https://site.test/?fromCode=4", 500, "分享失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.toStdString() + " " + std::to_string(c.code));
        // Posts, share data, the next result code and the server log are reset per case. The 2 s
        // advance clears any toast left by the previous case.
        kit->posts.clear();
        kit->data = ShareData();
        kit->nextCode = c.code;
        server.clearRequests();
        driver.advance(2);
        int updates = 0;
        // The observer is tied to this per-iteration Lifetime, so each case counts its own update
        // posts.
        Lifetime observer;
        NotificationCenter::defaultCenter().addObserver(observer, QString(kUpdateHonorDataNotification),
                                                        [&](const Notification&) { ++updates; });
        // Twelve characters: the whole name in the picture and the text.
        auto honor = composeRecord("11111");
        honor->rolename = QStringLiteral("一二三四五六七八九十甲乙");
        honor->honor_acquire = true;
        // 8.8 is shown as "8.80", always with two decimals.
        honor->honour_money = 8.8;
        auto card = showCard(honor);
        ASSERT_FALSE(card->bottomShareButton()->isHidden());
        driver.tapView(*card->bottomShareButton());
        // Tapping the share button builds the capture view whose picture becomes the posted image.
        ASSERT_TRUE(card->captureView());
        EXPECT_EQ(card->captureView()->roleName()->text(), honor->rolename);
        EXPECT_EQ(card->captureView()->moneyLabel()->text(), QStringLiteral("8.80"));
        card->shareToPlatformType(c.platform);
        // Toasts last 0.4 s: watched while the post and the credit run.
        QStringList toasts;
        int turns = 0;
        // Polled while the network settles. Each pass collects new TipLabel texts from the window.
        // Credited cases stop at the first update. The others stop at a toast or after 30 polls,
        // since code 5052 never shows a toast.
        ASSERT_TRUE(settleNetworkUntil(server, [&] {
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get()))
                    if (!toasts.contains(tip->text())) toasts << tip->text();
            if (c.credited) return updates == 1;
            return !toasts.isEmpty() || ++turns > 30;
        }));
        driver.advance(1);

        ASSERT_EQ(kit->posts.size(), 1);
        const SharePost& post = kit->posts[0].post;
        EXPECT_EQ(post.platform, c.platform);
        EXPECT_EQ(post.text, QStringLiteral("【一二三四五六七八九十甲乙】在问趣岛给我发红包了"));
        // The captured picture is 300 by 400 points. The post text carries all twelve characters
        // of the name.
        EXPECT_EQ(post.image.size(), CGSize(300, 400));
        EXPECT_TRUE(post.resource.url.isEmpty());
        if (c.link) {
            EXPECT_EQ(post.link.url, QString::fromUtf8(c.link));
            EXPECT_EQ(post.link.title, QStringLiteral("发红包啦"));
        } else {
            EXPECT_TRUE(post.link.url.isEmpty());
        }
        if (c.platform.startsWith(QLatin1String("wx"))) {
            // Only the two wx platforms are checked for message type 3.
            EXPECT_EQ(post.messageType, 3);
        }
        const auto credits = server.requests(creditPath);
        // No credit request follows a failed post (500) or the 5052 code.
        ASSERT_EQ(credits.size(), c.credited ? 1 : 0);
        if (c.credited) {
            EXPECT_EQ(credits[0].form().value("userid"), QStringLiteral("u7"));
            EXPECT_EQ(credits[0].form().value("user_key"), QStringLiteral("key7"));
            EXPECT_EQ(credits[0].form().value("role_id"), QStringLiteral("r12"));
        }
        EXPECT_EQ(toasts, c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        EXPECT_EQ(updates, c.credited ? 1 : 0);
        // The card leaves its host only when credited. In the other cases it is hidden here so the
        // next case starts clean.
        EXPECT_EQ(card->superview() == nullptr, c.credited) << "the card closes after the credit reply";
        if (card->superview()) card->hide();
        driver.advance(1);
    }
    // The fake kit is unset so it does not carry into later tests.
    ShareKit::setShared(nullptr);
}

// Tapping the acquired badge image runs the share block once. The name label shows the first ten
// characters, while the guide opened by the question mark names all twelve.
TEST_F(HonorViewComposeTest, QuestionMarkOpensTheGuideAndTheComposedBadgeShares) {
    auto honor = composeRecord("11111");
    honor->rolename = QStringLiteral("一二三四五六七八九十甲乙");
    honor->honor_acquire = true;
    auto card = showCard(honor);
    int shares = 0;
    card->setShareHonorBlock([&] { ++shares; });
    driver.tapView(*card->honerImageView());
    EXPECT_EQ(shares, 1);
    // The guide's title carries the whole name; the card shows ten characters.
    EXPECT_EQ(card->roleNameLabel()->text(), QStringLiteral("一二三四五六七八九十"));
    // Walks the whole window depth-first and collects every UILabel's text. The guide is found by
    // its title wherever it is attached.
    auto guideTitles = [&] {
        QStringList titles;
        std::function<void(UIView&)> walk = [&](UIView& v) {
            if (auto* label = dynamic_cast<UILabel*>(&v)) titles << label->text();
            for (const auto& sub : v.subviews()) walk(*sub);
        };
        walk(*window);
        return titles;
    };
    // 0.5 s lets the guide appear before its labels are read.
    driver.tapView(*card->promptButton());
    driver.advance(0.5);
    EXPECT_TRUE(guideTitles().contains(QStringLiteral("获得【一二三四五六七八九十甲乙】徽章指南")));
}

// "01000" marks star 1 (attention) done, and "twinkle" makes star 4 claimable. At 0.95 s star 1 is
// mid-pulse and star 4 is lit but still, so only done stars pulse.
TEST_F(HonorViewComposeTest, OnlyDoneStarsPulseAtTheShowsEnd) {
    auto honor = composeRecord("01000");
    honor->honor_reply_two = QStringLiteral("twinkle");
    auto host = UIView::create(window->bounds());
    window->addSubview(host);
    auto card = HonorView::create();
    card->setHonorModel(honor);
    int completions = 0;
    card->showInview(host, [&] { ++completions; });
    driver.advance(0.95);
    EXPECT_TRUE(card->star(4)->isLit()) << "claimable: lit";
    EXPECT_TRUE(card->star(4)->layer()->presentation().transform.isIdentity()) << "but no pulse";
    EXPECT_LT(card->star(1)->layer()->presentation().transform.a, 0.99) << "done: pulses";
    // Attention done hides the follow button. Share is not done, so its button stays.
    EXPECT_TRUE(card->attentionButton()->isHidden());
    EXPECT_FALSE(card->shareButton()->isHidden());
    EXPECT_EQ(completions, 0);
    // 0.95 + 0.3 = 1.25 s, just past the pulse's end, when the completion fires once.
    driver.advance(0.3);
    EXPECT_EQ(completions, 1);
}

namespace {

// Stands in for the search result list the "去分享" task opens.
class HonorSearchListDouble : public BaseViewController, public SearchResultContentScreen {
public:
    // Keeps a weak pointer to the newest instance, so the test can reach the screen the card
    // created by name.
    static std::shared_ptr<HonorSearchListDouble> create() {
        auto screen = std::shared_ptr<HonorSearchListDouble>(new HonorSearchListDouble());
        last = screen;
        return screen;
    }
    // Created on first use and kept, so values the card writes are still there when the test reads
    // them.
    std::shared_ptr<QuestionListParam> param() override {
        if (!param_) param_ = std::make_shared<QuestionListParam>();
        return param_;
    }
    // Records each value before forwarding. The test expects exactly one call, with false.
    void setTransparency(bool transparency) override {
        transparencies << transparency;
        BaseViewController::setTransparency(transparency);
    }
    QList<bool> transparencies;
    static inline std::weak_ptr<HonorSearchListDouble> last;

private:
    std::shared_ptr<QuestionListParam> param_;
};

}  // namespace

// With both share apps marked installed, the panel still offers only the public targets and the
// back item, and hides the two friend targets. Code 5052 keeps the panel open after each post.
TEST_F(HonorViewComposeTest, RedPacketPanelOffersThePublicTargetsOverTheCard) {
    registerSocialTypes();
    Settings::set(QStringLiteral("share.wechatInstalled"), true);
    Settings::set(QStringLiteral("share.qqInstalled"), true);
    auto kit = std::make_shared<FakeShareKit>();
    kit->nextCode = 5052;
    ShareKit::setShared(kit);
    auto honor = composeRecord("11111");
    honor->honor_acquire = true;
    honor->honour_money = 1.5;
    auto card = showCard(honor);
    driver.tapView(*card->bottomShareButton());
    driver.advance(0.5);
    ASSERT_TRUE(card->shareView());
    EXPECT_EQ(card->shareView()->superview(), card->superview()) << "over the card, in its host";
    const CGRect panel = card->shareView()->frame();
    // The panel's bottom edge sits exactly on the host's bottom once the slide has finished.
    EXPECT_DOUBLE_EQ(panel.maxY(), card->superview()->bounds().height()) << "slid up to the bottom";
    const QStringList texts = driver.visibleTexts();
    for (const char* offered : {"朋友圈", "微博", "QQ空间", "返回"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(offered))) << offered;
    for (const char* hidden : {"微信好友", "QQ好友"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(hidden))) << hidden;
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("honor_card_share_panel.png"));
    // The panel lies on top at the bottom of the screen, the card above it.
    const qreal s = shot.devicePixelRatio();
    const CGRect inWindow = card->shareView()->convertRectToView(card->shareView()->bounds(), nullptr);
    const QImage alone = view_snapshot::render(*card->shareView(), s);
    EXPECT_EQ(shot.pixelColor(int(4 * s), int((inWindow.maxY() - 4) * s)).rgb(),
              alone.pixelColor(int(4 * s), int((inWindow.height() - 4) * s)).rgb());
    const CGRect cardInWindow = card->convertRectToView(card->bounds(), nullptr);
    // The card's top lies above the panel's top, so the card shows above it.
    EXPECT_LT(cardInWindow.minY(), inWindow.minY());

    // Each offered target posts to its platform; 5052 leaves the panel open.
    const struct {
        const char* title;
        const char* platform;
    } taps[] = {{"朋友圈", "wxtimeline"}, {"微博", "sina"}, {"QQ空间", "qzone"}};
    for (const auto& t : taps) {
        kit->posts.clear();
        ASSERT_TRUE(driver.tap(QString::fromUtf8(t.title))) << t.title;
        driver.advance(0.5);
        ASSERT_EQ(kit->posts.size(), 1) << t.title;
        EXPECT_EQ(kit->posts[0].post.platform, QString::fromUtf8(t.platform));
        // The frame is unchanged after each post, so the panel neither moved nor closed.
        EXPECT_EQ(card->shareView()->frame(), panel);
    }
    // Closing the card takes the panel down with it.
    card->hide();
    driver.advance(1);
    // After 1 s the panel's top is at or below its former bottom, meaning it slid fully off.
    EXPECT_GE(card->shareView()->frame().minY(), panel.maxY());
    ShareKit::setShared(nullptr);
}

// Three steps on one card. With no block and nothing registered, the tap does nothing. With a
// block, the block runs and nothing is pushed. With the block cleared and the list registered, the
// double is pushed with the whole twelve-character name, tag 1 and one setTransparency(false).
TEST_F(HonorViewComposeTest, ShareTaskRunsTheCallersBlockElseOpensTheRolesQuestions) {
    auto honor = composeRecord("10000");
    honor->rolename = QStringLiteral("一二三四五六七八九十甲乙");
    auto screen = BaseViewController::create();
    nav->setViewControllers({screen}, false);
    driver.settle();

    // Nothing registered: nothing pushed.
    auto card = HonorView::create();
    card->setHonorModel(honor);
    card->showInview(screen->view(), nullptr);
    driver.advance(1.5);
    driver.tapView(*card->shareButton());
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), screen);

    int blocks = 0;
    card->setShareBlock([&] { ++blocks; });
    driver.tapView(*card->shareButton());
    driver.advance(1);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(nav->topViewController(), screen);

    // The card finds the list by this registered name, so registering the double here makes it the
    // screen the share task opens.
    registerType<HonorSearchListDouble, UIViewController>("SearchResultContentViewController",
                                                          "UIViewController");
    card->setShareBlock(nullptr);
    driver.tapView(*card->shareButton());
    driver.advance(1);
    auto list = HonorSearchListDouble::last.lock();
    ASSERT_TRUE(list);
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_EQ(list->param()->searchTitle, honor->rolename) << "the whole name";
    EXPECT_EQ(list->param()->tag, 1u);
    EXPECT_EQ(list->transparencies, QList<bool>{false});
}
