/*
 * Tests the invite-friend screen: how its share panel is laid out for the installed apps and the
 * screen height, what each grid button posts through the share kit or hands to the message
 * composer, how the back button leaves a pushed or presented screen, and how the screen renders.
 * The fixture installs a fake composer as the shared one and roots the window in a navigation
 * controller. open() then builds the screen by its registered name and pushes it. Each test pops
 * back to that root, and TearDown detaches the root and the composer before the settings are
 * reset.
 */
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeMessageComposer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseViewController.h"
#include "social/InviteFriendViewController.h"
#include "social/views/ShrareToolView.h"
#include "tests/social/SocialTestKit.h"
#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"

namespace {

class InviteFriendTest : public SocialShareTest {
protected:
    void SetUp() override {
        SocialShareTest::SetUp();
        // Registers the view controller types so that the lookup by name in open() can find the
        // screen.
        BaseViewController::registerTypes();
        // Every invitation text and link checked below is built from this base URL.
        Settings::set(QStringLiteral("api.baseUrl"), QStringLiteral("http://site.example"));
        composer = std::make_shared<FakeMessageComposer>();
        // Sharing the fake composer lets SMS taps reach it, so the tests can read its bodies and
        // finish it by hand.
        MessageComposer::setShared(composer);
        nav = UINavigationController::create(BaseViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        MessageComposer::setShared(nullptr);
        // Advances virtual time after the screens are gone, so delayed work runs before the
        // settings and the base fixture are reset.
        driver.advance(3);
        Settings::reset();
        SocialShareTest::TearDown();
    }
    std::shared_ptr<InviteFriendViewController> open() {
        // dynamic_pointer_cast yields null when the name makes some other type, so the EXPECT
        // records the failure and callers stop on their ASSERT.
        auto screen = std::dynamic_pointer_cast<InviteFriendViewController>(
            TypeRegistry::create<BaseViewController>(QStringLiteral("InviteFriendViewController")));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        screen->setTitle(QStringLiteral("邀请好友"));
        // Pushing without animation and then settling finishes layout, so the frames read right
        // after open() are final.
        nav->pushViewController(screen, false);
        driver.settle();
        return screen;
    }
    // Collects the normal-state titles in grid order, which is also the order of the client types
    // tapped below.
    static QStringList gridTitles(const InviteFriendViewController& screen) {
        QStringList out;
        for (const auto& b : screen.grid()->buttons()) out << b->titleForState(UIControlState::normal);
        return out;
    }

    std::shared_ptr<FakeMessageComposer> composer;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(InviteFriendTest, ThePanelFollowsTheInstalledAppsAndTheScreenHeight) {
    struct Case {
        bool apps;
        CGFloat screenHeight;
        QStringList titles;
        CGFloat panelHeight;
    };
    // QR 25..125, label 150..165, grid from 165: 80 for a row, 70 more for a second.
    const Case cases[] = {
        {false, 667, {"微博", "短信"}, 165 + 80 + 30 + 40 + 20},
        {true, 667, {"微信好友", "朋友圈", "微博", "QQ好友", "QQ空间", "短信"}, 165 + 150 + 30 + 40 + 20},
        {true, 568, {"微信好友", "朋友圈", "微博", "QQ好友", "QQ空间", "短信"}, 165 + 150 + 30 + 40 + 20},
    };
    // Worked heights: without apps two titles fill one row, 165+80+30+40+20 = 335; with apps six
    // titles fill two rows, 165+150+30+40+20 = 405. The panel's y is then 667-335-64 = 268,
    // 667-405-64 = 198 and 568-405-64 = 99.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        // A 568-high screen gets a 320 width and every other height gets 375, so the QR check
        // below covers both widths.
        UIScreen::mainScreen().setSize(CGSize(c.screenHeight == 568 ? 320 : 375, c.screenHeight));
        window->setFrame(UIScreen::mainScreen().bounds());
        // Both flags are set together, giving either the two-title grid or the six-title grid.
        setShareApps(c.apps, c.apps);
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(gridTitles(*screen), c.titles);
        const auto& buttons = screen->grid()->buttons();
        // With more than three titles the last button sits in the second row at y 80, and
        // otherwise in the first row at y 10, a pitch of 70.
        EXPECT_DOUBLE_EQ(buttons.back()->frame().origin.y, c.titles.size() > 3 ? 80 : 10);
        EXPECT_DOUBLE_EQ(screen->panel()->frame().size.height, c.panelHeight);
        // Laid out against the full-height view the bar lies over.
        EXPECT_DOUBLE_EQ(screen->panel()->frame().origin.y, c.screenHeight - c.panelHeight - 64);
        // The QR picture is kept 30 from the right edge: 345 on the 375 width and 290 on the 320
        // width.
        EXPECT_DOUBLE_EQ(screen->qrImageView()->frame().maxX(),
                         UIScreen::mainScreen().bounds().size.width - 30);
        // The hint label is centred 10 points above the QR picture's centre.
        EXPECT_DOUBLE_EQ(screen->hintLabel()->center().y, screen->qrImageView()->center().y - 10);
        EXPECT_EQ(screen->backButton()->titleForState(UIControlState::normal), QStringLiteral("返 回"));
        // Pops to the root so that the next case opens a new screen under the new size and apps.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    // Puts the screen size back for the tests that follow.
    UIScreen::mainScreen().resetToDefault();
}

TEST_F(InviteFriendTest, EachClientPostsTheInvitationAndSmsGoesThroughTheComposer) {
    setShareApps(true, true);
    auto screen = open();
    ASSERT_TRUE(screen);
    // The shared invitation text; the sina post carries it with the URL appended, and the timeline
    // link title prefixes it with the title.
    const QString body = QStringLiteral("问趣岛,和逗比明星聊天\n下载点击这:\nhttp://site.example");
    const QString title = QStringLiteral("给大家推荐一款非常好玩的APP:");
    struct Case {
        int index;
        QString platform;
        QString text;
        ShareLink link;
    };
    // Grid index i posts with fromCode=i+1. Sina alone gets no link and carries the URL in its
    // text after two spaces.
    const Case cases[] = {
        {0, "wxsession", body, {"http://site.example?fromCode=1", title}},
        {1, "wxtimeline", body, {"http://site.example?fromCode=2", title + body}},
        {2, "sina", body + "  http://site.example?fromCode=3", {}},
        {3, "qq", body, {"http://site.example?fromCode=4", title}},
        {4, "qzone", body, {"http://site.example?fromCode=5", title}},
    };
    for (const auto& c : cases) {
        driver.tapView(*screen->grid()->buttons()[size_t(c.index)]);
        ASSERT_FALSE(kit->posts.isEmpty());
        EXPECT_EQ(kit->posts.last().post.platform, c.platform);
        EXPECT_EQ(kit->posts.last().post.text, c.text);
        EXPECT_EQ(kit->posts.last().post.link, c.link);
        // The share kit must be handed the invite screen itself as the presenter.
        EXPECT_EQ(kit->posts.last().presenter, screen);
    }
    EXPECT_EQ(kit->posts.size(), 5);
    // Lets the earlier posts' toasts expire before the reply-code checks count toasts.
    driver.advance(2);
    // Reply codes against toasts: 200 gives the success toast, 5052 gives none (a null string),
    // and 500 gives the failure toast.
    for (const auto& [code, toast] :
         {std::pair{200, QString("分享成功")}, {5052, QString()}, {500, QString("分享失败")}}) {
        kit->nextCode = code;
        // Calls the share method with type 3, the sina client, directly instead of tapping its
        // button.
        screen->shareWithShareClitenType(3);
        driver.settle();
        EXPECT_EQ(toasts(), toast.isNull() ? QStringList() : QStringList{toast}) << code;
        // Clears this code's toast before the next one, so each check sees exactly one toast or
        // none.
        driver.advance(2);
    }

    // No SMS on this phone: the toast, no composer.
    Settings::set(QStringLiteral("sms.canSendText"), false);
    // Index 5 is the SMS button, the sixth title of the grid.
    driver.tapView(*screen->grid()->buttons()[5]);
    EXPECT_EQ(toasts(), QStringList{"您的设备没有短信功能"});
    EXPECT_TRUE(composer->bodies.isEmpty());
    // After 2.5 seconds the no-SMS toast is gone.
    driver.advance(2.5);
    EXPECT_TRUE(toasts().isEmpty());

    Settings::set(QStringLiteral("sms.canSendText"), true);
    struct Result {
        int result;
        QString toast;
    };
    // Composer results 0, 1 and 2 each give their toast, and the unknown result 7 gives none.
    for (const Result& r :
         {Result{0, "取消发送"}, Result{1, "发送成功"}, Result{2, "发送失败"}, Result{7, ""}}) {
        SCOPED_TRACE(r.result);
        driver.tapView(*screen->grid()->buttons()[5]);
        // Gives the composer a second to be presented before its body and recipients are read.
        driver.advance(1);
        // The SMS body is the title line followed by the invitation text, and no recipients are
        // preset.
        ASSERT_EQ(
            composer->bodies.last(),
            QStringLiteral(
                "给大家推荐一款非常好玩的APP:\n问趣岛,和逗比明星聊天\n下载点击这:\nhttp://site.example"));
        EXPECT_TRUE(composer->recipientLists.last().isEmpty());
        EXPECT_TRUE(composer->last->presentingViewController());
        // Keeps the shown composer so that its dismissal can be checked after finish().
        auto shown = composer->last;
        composer->finish(MessageComposeResult(r.result));
        driver.settle();
        EXPECT_FALSE(shown->presentingViewController());
        EXPECT_EQ(toasts(), r.toast.isEmpty() ? QStringList() : QStringList{r.toast});
        driver.advance(2.5);
    }
}

// The dismiss handler runs once when another screen is pushed over this one and once when back
// pops it, which gives the count of 2.
TEST_F(InviteFriendTest, BackLeavesPushedOrPresentedAndTheHandlerRunsOnEachDisappearance) {
    setShareApps(false, false);
    auto screen = open();
    ASSERT_TRUE(screen);
    int disappeared = 0;
    screen->dismissHandler = [&] { ++disappeared; };
    auto other = BaseViewController::create();
    nav->pushViewController(other, false);
    driver.settle();
    EXPECT_EQ(disappeared, 1);
    nav->popViewControllerAnimated(false);
    driver.settle();
    driver.tapView(*screen->backButton());
    driver.advance(1);
    // Back pops the pushed screen, leaving the root on top.
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().front());
    EXPECT_EQ(disappeared, 2);

    // Presented in its own stack: back takes it down.
    auto modal = InviteFriendViewController::create();
    // Created directly rather than by name and wrapped in its own stack, so back has no screen to
    // pop and must dismiss instead.
    auto modalNav = UINavigationController::create(modal);
    nav->present(modalNav, false);
    driver.settle();
    driver.tapView(*modal->backButton());
    driver.advance(1);
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(InviteFriendTest, Renders) {
    using namespace widget_pixels;
    // Renders the grid with both apps installed and with neither, and saves each screenshot for
    // inspection.
    for (const bool apps : {true, false}) {
        setShareApps(apps, apps);
        auto screen = open();
        ASSERT_TRUE(screen);
        driver.advance(1);
        const QImage shot = driver.screenshot();
        saveTestImage(shot, apps ? "social/invite_friend_apps.png" : "social/invite_friend_none.png");
        // Converting to the null view gives window coordinates, which match the screenshot's
        // pixels.
        const CGRect panel = screen->panel()->convertRectToView(screen->panel()->bounds(), nullptr);
        const CGRect qr = screen->qrImageView()->convertRectToView(screen->qrImageView()->bounds(), nullptr);
        // More than 2000 pixels inside the QR rect pass the ink threshold of 100, so the picture
        // was drawn; its minX over 200 puts it on the right.
        EXPECT_GT(ink(shot, qr, 100), 2000) << "the QR picture at the right";
        EXPECT_GT(qr.minX(), 200);
        const CGRect back = screen->backButton()->convertRectToView(screen->backButton()->bounds(), nullptr);
        // Samples only the top one-point row of the back button, where the outline colour must
        // cover more than 100 pixels.
        EXPECT_GT(count(shot, CGRect(back.minX(), back.minY(), back.width(), 1), palette::outline(), 0), 100)
            << "the outlined back button";
        // White, within tolerance 3, must cover more than twice the panel's area in points.
        EXPECT_GT(count(shot, panel, UIColor::whiteColor(), 3), int(panel.width() * panel.height() * 2))
            << "the white panel";
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}
