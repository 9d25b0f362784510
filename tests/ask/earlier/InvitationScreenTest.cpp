// The invitation screen after asking: the recommended users at 4, 2 and 2
// points, the points line and the invite button's state, the request, the
// popup with the invited heads, and leaving the screen.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/InvitationUserModel.h"
#include "api/records/UserModel.h"
#include "api/replies/QuestionSaveResult.h"
#include "ask/AskRegistration.h"
#include "ask/earlier/InvitationViewController.h"
#include "ask/earlier/views/InvationSuccessView.h"
#include "ask/views/InvitationIconView.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

// Tests the invitation screen shown after a question is saved, with a loopback server standing in
// for the API and for the avatar images. open() presents the screen over a plain root with a
// scripted save result: the role r9, the question q77, a points count and up to three users p1 to
// p3. settle() drives the UI until every request and image load has finished. The tests tap the
// three places, then check the points, the invite button, the form that was sent, the success
// popup and the way the screen is dismissed. All requests and replies go through this one path.
const char* const kInvitationScreenPath = "invite/inviteReplay.htm";

// Each avatar is an 80 by 80 image in one colour, so a pixel read from a head shows which user's
// picture was drawn there.
QByteArray invitePng(const QColor& colour) {
    return solidPng(QSize(80, 80), colour);
}

// Searches the view tree depth first, starting with the given view, and returns the first
// FDAlertView it finds, or null if there is none.
FDAlertView* findInviteAlert(UIView& root) {
    if (auto* alert = dynamic_cast<FDAlertView*>(&root)) return alert;
    for (const auto& child : root.subviews())
        if (auto* found = findInviteAlert(*child)) return found;
    return nullptr;
}

struct InvitationFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    std::shared_ptr<InvitationViewController> screen;
    int dismissRuns = 0;

    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerAskTypes();
        // Pointing the base URL at the loopback server sends both the invite request and the
        // picture loads to the local server.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // This default reply is the one under which the invite tests see the success popup. The
        // failure test overrides it.
        server.setReply(kInvitationScreenPath,
                        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
        const QColor colours[] = {QColor(240, 150, 60), QColor(90, 150, 220), QColor(110, 180, 120)};
        // The three pictures are orange, blue and green and are served at pics/u1.png to u3.png,
        // which picture(n) points to.
        for (int i = 0; i < 3; ++i)
            server.setReply(QStringLiteral("pics/u%1.png").arg(i + 1).toUtf8(),
                            LoopbackServer::Reply::text(invitePng(colours[i]), 200, "image/png"));
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        // The saved account is what the screen sends as userId, so u7 appears in the form.
        UserAccountTool::saveUserAccount(me);
        nav = BaseNavigationController::create(UIViewController::create());
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        UserAccountTool::clearAccount();
        Settings::reset();
    }
    QString picture(int n) const { return server.baseUrl() + QStringLiteral("/pics/u%1.png").arg(n); }
    std::shared_ptr<QuestionSaveResult> reply(qint64 count, const QStringList& names) {
        auto result = std::make_shared<QuestionSaveResult>();
        result->questionid = QStringLiteral("q77");
        result->virtual_role_id = QStringLiteral("r9");
        result->count = count;
        // One user is added per name, with ids p1, p2 and so on. Passing fewer than three names
        // leaves the later places without a user.
        for (int i = 0; i < names.size(); ++i) {
            auto user = std::make_shared<InvitationUserModel>();
            user->id = QStringLiteral("p%1").arg(i + 1);
            user->name = names[i];
            user->icon_url = picture(i + 1);
            result->recommendList.append(user);
        }
        return result;
    }
    void open(qint64 count,
              const QStringList& names = {QStringLiteral("脑洞大王"), QStringLiteral("夏日橘子"),
                                          QStringLiteral("月下听风")}) {
        screen = InvitationViewController::create();
        screen->questionResult = reply(count, names);
        screen->roleName = QStringLiteral("路飞");
        // The count only goes up when the screen calls dismissBlock, so the tests can tell a
        // backdrop dismissal apart from the close button.
        screen->dismissBlock = [this] { ++dismissRuns; };
        nav->present(screen, false);
        settle();
    }
    void settle() {
        // The UI is driven until the server has answered everything, no API request is still
        // running and no picture is still loading. A timeout fails the check, but the test keeps
        // going.
        EXPECT_TRUE(waitUntil([&] {
            driver.settle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0 &&
                   ImageLoader::shared()->pendingLoadCount() == 0;
        }));
        processPendingEvents();
        // The extra half second lets the animations that start after loading, such as pictures
        // appearing, finish before anything is checked.
        driver.advance(0.5);
    }
    InvitationIconView* icon(int i) const {
        // Index 0 is the 4-point place, and indexes 1 and 2 are the 2-point places.
        InvitationIconView* icons[] = {screen->invitationOne(), screen->invitationTwo(),
                                       screen->invitationThree()};
        return icons[i];
    }
    void tap(int i) { driver.tapView(*icon(i)->iconButton()); }
    bool buttonOn() const { return screen->invitationButton()->isSelected(); }
    QString pointsLine() const { return screen->bottomLabel()->text(); }
    FDAlertView* alert() const { return findInviteAlert(*window); }
};

}  // namespace

TEST_F(InvitationFixture, PlacesShowTheirTitlesPricesAndCutNames) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA7");
    // The first and third names are seven characters long once each emoji counts as one character,
    // so both are cut to five. The second name is exactly five and is kept whole.
    open(10, {QStringLiteral("一二") + emoji + QStringLiteral("三四五六"), QStringLiteral("五个字名字"),
              QStringLiteral("ab") + family + family + QStringLiteral("cde")});
    EXPECT_EQ(screen->topLabel()->text(), QStringLiteral("路飞"));
    EXPECT_EQ(screen->leftTotalScore(), 10);
    const struct {
        const char* desc;
        const char* price;
    } expected[] = {{"扮演数制霸", "-4亲密值"}, {"亲密值NO.1", "-2亲密值"}, {"啪啪啪之王", "-2亲密值"}};
    // At most five characters: an emoji, even a joined one, is one.
    const QString names[] = {QStringLiteral("一二") + emoji + QStringLiteral("三四"),
                             QStringLiteral("五个字名字"),
                             QStringLiteral("ab") + family + family + QStringLiteral("c")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(icon(i)->nameLabel()->text(), names[i]);
        EXPECT_EQ(icon(i)->desc(), QString::fromUtf8(expected[i].desc));
        EXPECT_EQ(icon(i)->numberText(), QString::fromUtf8(expected[i].price));
        EXPECT_TRUE(icon(i)->numberLabel()->isHidden());
    }
    // Before any choice is made, the line shows the full count of 10 and the button is off.
    EXPECT_EQ(pointsLine(), QStringLiteral("我和[路飞]亲密度 10 "));
    EXPECT_FALSE(buttonOn());
}

// Points 5: the first (4) leaves 1 and turns the button on; the second (2)
// more leaves -1 and turns it off, and a tap then asks to choose.
TEST_F(InvitationFixture, PointsFollowTheChoicesAndGateTheButton) {
    open(5);
    const struct {
        int tap;
        qint64 left;
        bool on;
    } steps[] = {{0, 1, true}, {1, -1, false}, {1, 1, true}, {0, 5, false}, {2, 3, true}, {2, 5, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        tap(s.tap);
        EXPECT_EQ(screen->leftTotalScore(), s.left);
        EXPECT_EQ(buttonOn(), s.on);
        EXPECT_EQ(pointsLine(), QStringLiteral("我和[路飞]亲密度 %1 ").arg(s.left));
        EXPECT_EQ(icon(s.tap)->numberLabel()->isHidden(), !icon(s.tap)->selected());
        EXPECT_EQ(icon(s.tap)->desButton()->layer()->borderColor(),
                  icon(s.tap)->selected() ? palette::accent() : UIColor::clearColor());
    }
    // Choosing the first and second brings the total to -1, so the tap on the button only shows
    // the prompt and nothing is sent.
    tap(0);
    tap(1);
    driver.tapView(*screen->invitationButton());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("请选择邀请人")));
    settle();
    EXPECT_TRUE(server.requests(kInvitationScreenPath).isEmpty());
}

// The second and third: their ids in list order, 4 points; the popup shows
// two heads and its backdrop leaves the screen and runs dismissBlock.
TEST_F(InvitationFixture, InvitingSendsTheChosenAndThePopupLeavesTheScreen) {
    open(5);
    tap(2);
    // The places are tapped in reverse order, yet inviteIds comes out as p2,p3. The ids follow
    // list order, not the order of the taps, and scoreCount is 2 plus 2.
    tap(1);
    driver.tapView(*screen->invitationButton());
    settle();
    const auto sent = server.requests(kInvitationScreenPath);
    ASSERT_EQ(sent.size(), 1);
    const auto form = sent.first().form();
    EXPECT_EQ(form.value(QStringLiteral("inviteIds")), QStringLiteral("p2,p3"));
    EXPECT_EQ(form.value(QStringLiteral("scoreCount")), QStringLiteral("4"));
    EXPECT_EQ(form.value(QStringLiteral("userId")), QStringLiteral("u7"));
    EXPECT_EQ(form.value(QStringLiteral("roleId")), QStringLiteral("r9"));
    EXPECT_EQ(form.value(QStringLiteral("roleName")), QStringLiteral("路飞"));
    EXPECT_EQ(form.value(QStringLiteral("questionId")), QStringLiteral("q77"));

    FDAlertView* popup = alert();
    ASSERT_TRUE(popup);
    auto content = std::dynamic_pointer_cast<InvationSuccessView>(popup->contentView());
    ASSERT_TRUE(content);
    // On the 375-point-wide screen, the popup content is 315 by 255.
    EXPECT_EQ(content->frame().size, CGSize(375 - 60, 375 - 120));
    EXPECT_EQ(content->tipMessage(), QStringLiteral("邀请 2 人成功"));
    EXPECT_EQ(content->imageUrls(), (QStringList{picture(2), picture(3)}));
    EXPECT_EQ(content->shownHeads(), 2);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("邀请 2 人成功")));
    EXPECT_EQ(dismissRuns, 0);

    // The dismissBlock runs only after this second of animation. The screen has then left the
    // navigation controller and no alert is left in the window.
    driver.tapPoint(CGPoint(10, 100));  // the backdrop, beside the content
    driver.advance(1);
    EXPECT_EQ(dismissRuns, 1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_FALSE(alert());
}

// Refused: "邀请失败" and the choices stay; a transport failure shows nothing.
TEST_F(InvitationFixture, FailuresKeepTheScreenAsItWas) {
    const struct {
        LoopbackServer::Reply reply;
        bool toast;
    } cases[] = {{LoopbackServer::Reply::json(R"({"sysResp":{"code":"300101","msg":"满了"}})"), true},
                 {LoopbackServer::Reply::reset(), false}};
    // Choosing the first place takes 4 of the 10 points, leaving the 6 that both failure cases
    // must keep.
    open(10);
    tap(0);
    for (const auto& c : cases) {
        server.setReply(kInvitationScreenPath, c.reply);
        driver.tapView(*screen->invitationButton());
        EXPECT_TRUE(waitUntil([&] {
            driver.settle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        processPendingEvents();
        driver.advance(0.1);
        EXPECT_EQ(driver.visibleTexts().contains(QStringLiteral("邀请失败")), c.toast);
        EXPECT_FALSE(alert());
        EXPECT_EQ(nav->presentedViewController(), screen);
        EXPECT_TRUE(icon(0)->selected());
        EXPECT_EQ(screen->leftTotalScore(), 6);
        // The extra second lets the refusal message disappear, so the transport case that follows
        // does not see it left over from the first case.
        driver.advance(1);
    }
}

// Two users only: the third place is inert and never sent.
TEST_F(InvitationFixture, AnEmptyPlaceCannotBeChosen) {
    // With only two users, the third place has no user. Its name is empty and its button is
    // hidden.
    open(10, {QStringLiteral("脑洞大王"), QStringLiteral("夏日橘子")});
    tap(2);
    EXPECT_FALSE(icon(2)->selected());
    EXPECT_FALSE(icon(2)->iconButton()->isSelected());
    EXPECT_EQ(screen->leftTotalScore(), 10);
    EXPECT_TRUE(icon(2)->nameLabel()->text().isEmpty());
    EXPECT_TRUE(icon(2)->desButton()->isHidden());
    tap(0);
    driver.tapView(*screen->invitationButton());
    settle();
    ASSERT_EQ(server.requests(kInvitationScreenPath).size(), 1);
    EXPECT_EQ(server.requests(kInvitationScreenPath).first().form().value(QStringLiteral("inviteIds")),
              QStringLiteral("p1"));
}

TEST_F(InvitationFixture, CloseLeavesWithoutTheDismissBlock) {
    open(10);
    driver.tapView(*screen->closeButton());
    driver.advance(0.01);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(dismissRuns, 0);
    // The close button is a 30-point square that sits 10 points from the right edge and 20 from
    // the top.
    EXPECT_EQ(screen->closeButton()->frame(), CGRect(375 - 10 - 30, 20, 30, 30));
}

TEST_F(InvitationFixture, RendersTheScreenWithOneChoiceAndThePopupWithThreeHeads) {
    open(12);
    // From 12, choosing the second place leaves 10.
    tap(1);
    settle();
    // Bottom up from the invite button: 20 above the bottom, the points row
    // 20 above it, the icon row 5 above that, the role row 20 above that.
    EXPECT_EQ(screen->invitationButton()->frame(), CGRect(50, 667 - 60, 375 - 100, 40));
    const CGRect iconRow = screen->invitationOne()->superview()->frame();
    // The icon row starts at y 442: the button top is 607, minus 20 for the points row, 30, 5, and
    // the 110-point height of the row.
    EXPECT_EQ(iconRow, CGRect(0, 667 - 60 - 20 - 30 - 5 - 110, 375, 110));
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("ask-invitation-one-chosen.png"));
    for (const char* text : {"提问成功", "路飞", "夏日橘子", "亲密值NO.1", "-2亲密值", "邀请"})
        EXPECT_TRUE(driver.visibleTexts().contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("-4亲密值")));
    // The chosen head's ring is the accent; the free one's background white.
    const qreal s = shot.devicePixelRatio();
    const auto at = [&](UIView* v, CGFloat x, CGFloat y) {
        const CGPoint p = v->convertPointToView(CGPoint(x, y), nullptr);
        return shot.pixelColor(int(p.x * s), int(p.y * s));
    };
    // The point (35, 1.5) is on the head's ring, just inside its top edge. The chosen head must
    // look red, with strong red and weak green, and the free one must be near white.
    const QColor ring = at(icon(1)->iconButton(), 35, 1.5);
    EXPECT_GT(ring.red(), 200);
    EXPECT_LT(ring.green(), 120);
    const QColor freeRing = at(icon(0)->iconButton(), 35, 1.5);
    EXPECT_GT(freeRing.lightness(), 240);
    // The loaded picture fills the head's middle (blue for the second user).
    const QColor middle = at(icon(1)->iconButton(), 35, 35);
    // The second user's picture is the blue one, so a strongly blue middle proves the loaded image
    // was drawn.
    EXPECT_GT(middle.blue(), 180);

    // Adding the first and third places chooses all three and uses 8 of the 12 points.
    tap(0);
    tap(2);
    driver.tapView(*screen->invitationButton());
    settle();
    FDAlertView* popup = alert();
    ASSERT_TRUE(popup);
    auto content = std::dynamic_pointer_cast<InvationSuccessView>(popup->contentView());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->tipMessage(), QStringLiteral("邀请 3 人成功"));
    EXPECT_EQ(content->shownHeads(), 3);
    // One centred row: 20 at both ends and between.
    EXPECT_DOUBLE_EQ(content->innerContainerView()->frame().size.width, 20 + 3 * 80);
    EXPECT_DOUBLE_EQ(content->innerContainerView()->frame().midX(), content->bounds().midX());
    const QImage popupShot = driver.screenshot();
    saveTestImage(popupShot, QStringLiteral("ask-invitation-success.png"));
    const auto headColour = [&](UIImageView* head) {
        const CGPoint p = head->convertPointToView(CGPoint(30, 30), nullptr);
        return popupShot.pixelColor(int(p.x * s), int(p.y * s));
    };
    // The heads follow the list order of the pictures: orange, then blue, then green.
    EXPECT_GT(headColour(content->headerOneView()).red(), 200);
    EXPECT_GT(headColour(content->headerTwoView()).blue(), 180);
    EXPECT_GT(headColour(content->headerThreeView()).green(), 150);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("邀请 3 人成功")));
}

// More than three URLs show the first three; none leaves the row empty.
TEST_F(InvitationFixture, PopupHeadsAreAtMostThree) {
    const struct {
        int urls;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.urls);
        auto view = InvationSuccessView::create(CGRect(0, 0, 315, 255));
        QStringList urls;
        // Only the number of URLs matters here, so empty strings are used and nothing is loaded.
        for (int i = 0; i < c.urls; ++i) urls << QString();
        view->setImageUrls(urls);
        EXPECT_EQ(view->shownHeads(), c.shown);
        EXPECT_EQ(!view->headerThreeView()->isHidden(), c.shown == 3);
        // Whatever the number of heads, the row stays centred on 157.5.
        EXPECT_DOUBLE_EQ(view->innerContainerView()->frame().midX(), 315 / 2.0);
        // The tip label is 150 points wide and centred: (315 - 150) / 2 gives an x of 82.5, and it
        // sits 5 points from the top.
        EXPECT_EQ(view->tipLabel()->frame(), CGRect((315 - 150) / 2.0, 5, 150, 25));
    }
}
