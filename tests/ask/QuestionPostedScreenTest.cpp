// The question-posted screen (share panel, "查看问题", "再发一个", sliding in
// and out) and sharing a new question from step 2 of asking: the platform
// of a client type, the random title, the link's channel, the presenter,
// the kit's answer and the share star afterwards.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "ask/AskRegistration.h"
#include "ask/NewQuestionShare.h"
#include "ask/QuestionSecondStepViewController.h"
#include "ask/QuestionSuccessViewController.h"
#include "ask/views/QuestionSuccessView.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "social/views/ShareBaseView.h"
#include "tests/shell/ScreenBaseTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/HeaderButton.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

const char* const kPostedCategoryPath = "questioncategory/list.htm";
const char* const kPostedHonourPath = "honor/shareHonor.htm";

struct PostedScreenFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<FakeShareKit> kit = std::make_shared<FakeShareKit>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> root;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<QuestionSecondStepViewController> step;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerAskTypes();
        registerSocialTypes();
        UINib::registerNib(HonorCard::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{FakeHonorCard::create()}; });
        FakeHonorCard::log().clear();
        HomeCacheTool::SaveOpenAuthenticState(true);
        UserAccountTool::clearAccount();
        ShareKit::setShared(kit);
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("http://site.test"));
        Settings::set(QStringLiteral("share.wechatInstalled"), true);
        Settings::set(QStringLiteral("share.qqInstalled"), true);
        server.setReply(kPostedCategoryPath,
                        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""},"data":[]})"));
        root = UIViewController::create();
        nav = BaseNavigationController::create(root);
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        step = QuestionSecondStepViewController::create();
        step->questionTitle = QStringLiteral("路飞");
        step->question = QStringLiteral("你最想吃什么肉？");
        // The screen asking began on and a screen in step 1's place between
        // the root and step 2, so that going to the root is told apart from
        // going back one and from going back to where asking began.
        auto source = UIViewController::create();
        nav->pushViewController(source, false);
        nav->pushViewController(UIViewController::create(), false);
        step->setSourceViewController(source);
        nav->pushViewController(step, false);
        settleServer();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        ShareKit::setShared(nullptr);
        Settings::reset();
    }
    void settleServer() {
        EXPECT_TRUE(waitUntil([&] {
            driver.settle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        processPendingEvents();
        driver.advance(0.5);
    }
    // A posted screen wired to step 2 and presented over it.
    std::shared_ptr<QuestionSuccessViewController> presentPosted() {
        auto posted = QuestionSuccessViewController::create();
        step->setSuccessVC(posted);
        nav->present(posted, false);
        driver.advance(1);
        return posted;
    }
    void share(const QString& platform) {
        step->shareToPlatformType(platform, QStringLiteral("路飞"), QStringLiteral("你最想吃什么肉？"),
                                  QStringLiteral("q77"), QStringLiteral("http://pic.test/q.jpg"),
                                  QStringLiteral("r9"));
        driver.advance(0.1);
    }
    bool shows(const QString& text) const { return driver.visibleTexts().contains(text); }
    static ShareBaseView* panelOf(const QuestionSuccessViewController& screen) {
        return dynamic_cast<ShareBaseView*>(screen.successView()->sharePanel());
    }
};

}  // namespace

TEST_F(PostedScreenFixture, LaysOutThePanelOverBothButtonsAndRenders) {
    auto posted = presentPosted();
    auto* view = posted->successView().get();
    ASSERT_TRUE(view);
    auto* panel = panelOf(*posted);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), QStringLiteral("提问成功"));
    EXPECT_EQ(panel->content(), QStringLiteral("问题自己好寂寞,需要更多回复哦"));
    // Slid in: the view's bottom on the screen's bottom.
    EXPECT_DOUBLE_EQ(view->frame().maxY(), 667);
    EXPECT_EQ(view->againButton()->frame(), CGRect(30, 667 - 20 - 30, 375 - 60, 30));
    EXPECT_EQ(view->lookButton()->frame(), CGRect(30, 617 - 20 - 30, 375 - 60, 30));
    EXPECT_DOUBLE_EQ(panel->frame().maxY(), view->lookButton()->frame().minY() - 10);
    EXPECT_EQ(view->againButton()->currentTitle(), QStringLiteral("再发一个"));
    EXPECT_EQ(view->lookButton()->currentTitle(), QStringLiteral("查看问题"));

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("ask-question-posted.png"));
    for (const char* text : {"提问成功", "问题自己好寂寞,需要更多回复哦", "查看问题", "再发一个"})
        EXPECT_TRUE(shows(QString::fromUtf8(text))) << text;
    // The white page and the light-grey border of "再发一个" at its left edge.
    const qreal s = shot.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(int(10 * s), int(300 * s)), QColor(Qt::white));
    const QColor border = shot.pixelColor(int(30 * s), int(632 * s));
    EXPECT_LT(border.lightness(), 250);
}

// Each button runs its block when there is one, and slides out in any case;
// the screen itself stays until the block removes it.
TEST_F(PostedScreenFixture, ButtonsRunTheirBlockAndSlideOut) {
    struct Case {
        const char* name;
        bool again;
        bool withBlock;
    };
    for (const Case c : {Case{"again", true, true}, Case{"look", false, true},
                         Case{"again bare", true, false}, Case{"look bare", false, false}}) {
        SCOPED_TRACE(c.name);
        auto posted = QuestionSuccessViewController::create();
        int runs = 0;
        if (c.withBlock) {
            auto count = [&runs, &posted](const std::shared_ptr<QuestionSuccessViewController>& s) {
                EXPECT_EQ(s, posted);
                ++runs;
            };
            posted->againBlock = count;
            posted->lookQuestionBlock = count;
        }
        nav->present(posted, false);
        driver.advance(1);
        auto view = posted->successView();
        driver.tapView(c.again ? *view->againButton() : *view->lookButton());
        EXPECT_EQ(runs, c.withBlock ? 1 : 0);
        driver.advance(0.13);
        EXPECT_GT(view->frame().minY(), 0);  // on its way down
        driver.advance(0.2);
        EXPECT_EQ(view->superview(), nullptr);
        EXPECT_EQ(nav->presentedViewController(), posted);
        posted->dismiss(false);
        driver.settle();
    }
}

// Step 2's wiring: again dismisses the screen, look pops to the root, the
// types 1 to 5 share to their platforms and anything else shares nothing.
TEST_F(PostedScreenFixture, StepTwoWiresTheThreeBlocks) {
    auto posted = presentPosted();
    EXPECT_EQ(step->successVC(), posted);
    const struct {
        quint64 type;
        const char* platform;  // null: no post
    } cases[] = {{1, "wxsession"}, {2, "wxtimeline"}, {3, "sina"},  {4, "qq"},
                 {5, "qzone"},     {0, nullptr},      {6, nullptr}, {99, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const qsizetype before = kit->posts.size();
        posted->selectedClitenTypeBlock(posted, c.type);
        driver.advance(0.1);
        ASSERT_EQ(kit->posts.size(), before + (c.platform ? 1 : 0));
        if (c.platform) {
            EXPECT_EQ(kit->posts.last().post.platform, QString::fromUtf8(c.platform));
        }
    }
    // A tap on the panel goes the same way.
    auto* panel = panelOf(*posted);
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->clientButtons().empty());
    const qsizetype before = kit->posts.size();
    driver.tapView(*panel->clientButtons().front());
    driver.advance(0.1);
    EXPECT_EQ(kit->posts.size(), before + 1);

    driver.tapView(*posted->successView()->lookButton());
    driver.advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), root);
    posted->againBlock(posted);
    driver.advance(1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    // Held weakly: gone with its last owner.
    kit->posts.clear();
    posted.reset();
    EXPECT_EQ(step->successVC(), nullptr);
}

// The link, text and kit settings per platform; an unknown key posts the
// bare text without a channel; the posted screen presents while it is up.
TEST_F(PostedScreenFixture, SharesCarryTheChannelAndPresentFromThePostedScreen) {
    const struct {
        const char* platform;
        int fromCode;  // 0: none
        bool textHasLink;
    } cases[] = {{"sina", 3, true},       {"qq", 4, false},         {"qzone", 5, false},
                 {"wxsession", 1, false}, {"wxtimeline", 2, false}, {"douban", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        kit->data = ShareData();
        share(QString::fromUtf8(c.platform));
        ASSERT_FALSE(kit->posts.isEmpty());
        const auto& post = kit->posts.last();
        const QString link = QStringLiteral("http://site.test/show.html?qid=q77") +
                             (c.fromCode ? QStringLiteral("&fromCode=%1").arg(c.fromCode) : QString());
        EXPECT_EQ(post.post.text, c.textHasLink ? QStringLiteral("你最想吃什么肉？  ") + link
                                                : QStringLiteral("你最想吃什么肉？"));
        const bool linkSetting = c.fromCode && !c.textHasLink;
        EXPECT_EQ(post.post.link.url, linkSetting ? link : QString());
        EXPECT_EQ(post.post.resource.url, QStringLiteral("http://pic.test/q.jpg"));
        EXPECT_EQ(post.presenter, step);
    }
    auto posted = presentPosted();
    share(QStringLiteral("qq"));
    EXPECT_EQ(kit->posts.last().presenter, posted);
    posted->dismiss(false);
    driver.settle();
    share(QStringLiteral("qq"));
    EXPECT_EQ(kit->posts.last().presenter, step);
}

TEST_F(PostedScreenFixture, TitlesFollowTheRandomDraw) {
    Random::shared().seed(2026);
    Random expected(2026);
    QSet<QString> seen;
    for (int i = 0; i < 24; ++i) {
        share(QStringLiteral("qq"));
        const QString title = kit->posts.last().post.link.title;
        EXPECT_EQ(title, NewQuestionShare::titleForDraw(expected.bit(), QStringLiteral("路飞")));
        seen << title;
    }
    EXPECT_EQ(seen, (QSet<QString>{QStringLiteral("我在【问趣岛】和 路飞 调侃"),
                                   QStringLiteral("我在【问趣岛】调侃明星,邀你参与")}));
}

// 200 "分享成功", 5052 nothing, anything else "分享失败".
TEST_F(PostedScreenFixture, KitAnswersShowTheirToast) {
    const struct {
        int code;
        const char* toast;
    } cases[] = {{share_code::success, "分享成功"}, {share_code::cancelled, nullptr}, {510, "分享失败"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        kit->nextCode = c.code;
        share(QStringLiteral("sina"));
        const QStringList texts = driver.visibleTexts();
        EXPECT_EQ(texts.contains(QStringLiteral("分享成功")), c.code == share_code::success);
        EXPECT_EQ(texts.contains(QStringLiteral("分享失败")), c.code == 510);
        driver.advance(1);
        settleServer();
    }
}

// Signed out: the share star once per role, as a done share, on step 2's
// card and then on the posted screen's; its follow leaves the posted screen.
TEST_F(PostedScreenFixture, SignedOutTheLocalStarComesOncePerRole) {
    auto posted = presentPosted();
    share(QStringLiteral("sina"));
    EXPECT_EQ(HomeCacheTool::shareRoleNames(), QStringList{QStringLiteral("路飞")});
    ASSERT_TRUE(step->honorView());
    ASSERT_TRUE(posted->honorView());
    auto model = step->honorView()->honorModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->rolename, QStringLiteral("路飞"));
    EXPECT_EQ(model->photourl, QStringLiteral("http://pic.test/q.jpg"));
    EXPECT_EQ(model->role_id, QStringLiteral("r9"));
    EXPECT_EQ(model->shareState(), quint64(HonorModel::kDone));
    EXPECT_EQ(posted->honorView()->honorModel(), model);
    EXPECT_EQ(FakeHonorCard::log().count(QStringLiteral("card model 路飞")), 2);

    share(QStringLiteral("qq"));
    EXPECT_EQ(FakeHonorCard::log().count(QStringLiteral("card model 路飞")), 2);
    EXPECT_EQ(HomeCacheTool::shareRoleNames().size(), 1);

    // Its follow first takes the posted screen away (then step 2 follows,
    // which offers a login to a signed-out user).
    posted->honorView()->attentionBlock()();
    driver.advance(1);
    EXPECT_EQ(posted->presentingViewController(), nullptr);
    EXPECT_NE(nav->presentedViewController(), posted);
}

// Signed in: the server's star lands on the posted screen's card only.
TEST_F(PostedScreenFixture, SignedInTheServerStarLandsOnThePostedScreen) {
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("u7");
    UserAccountTool::saveUserAccount(me);
    server.setReply(
        kPostedHonourPath,
        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""},"popup":true,)"
                                    R"("data":{"rolename":"路飞","role_id":"r9","honor_share":"twinkle"}})"));
    auto posted = presentPosted();
    share(QStringLiteral("qq"));
    settleServer();
    ASSERT_EQ(server.requests(kPostedHonourPath).size(), 1);
    EXPECT_EQ(server.requests(kPostedHonourPath).first().form().value(QStringLiteral("virtualrole")),
              QStringLiteral("路飞"));
    ASSERT_TRUE(posted->honorView());
    EXPECT_EQ(posted->honorView()->honorModel()->role_id, QStringLiteral("r9"));
    EXPECT_FALSE(step->honorView());
    EXPECT_TRUE(HomeCacheTool::shareRoleNames().isEmpty());
}
