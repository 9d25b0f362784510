// The own space with its lists inside, its frame: the group and option
// strips and their switching, the header's user data, the login offer,
// the settings entry and the notifications it follows.
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISegmentedControl.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/LoginState.h"
#include "space/EditNikeNameViewController.h"
#include "space/SettingsViewController.h"
#include "space/views/MineSpaceTopView.h"
#include "tests/space/earlier/MineSpaceBackTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/BadgeView.h"
#include "widgets/Palette.h"

namespace {

using Back = MineSpaceViewControllerBack;

// Width of one of the four group tabs on a 375-point-wide screen: 375 / 4 = 93.75 points.
constexpr CGFloat kSpaceBackTab = 375.0 / 4;

// Reads the normal-state titles of the four option buttons in the order anwser, initiator,
// virtual, real, so one QStringList comparison checks all four.
QStringList spaceBackOptionTitles(Back& s) {
    return {s.anwserButton()->titleForState(UIControlState::normal),
            s.initiatorButton()->titleForState(UIControlState::normal),
            s.virtualButton()->titleForState(UIControlState::normal),
            s.realButton()->titleForState(UIControlState::normal)};
}

}  // namespace

TEST_F(MineSpaceBackTest, AFreshScreenShowsJoinWithAnsweredQuestionsChosen) {
    signIn();
    // Before any reply the options read their zero titles.
    {
        // A separate instance that is built and has its view loaded without being pushed or
        // settled, so its titles are read before any reply can reach it.
        auto fresh = MineSpaceViewControllerBack::create();
        fresh->view();
        EXPECT_EQ(spaceBackOptionTitles(*fresh),
                  (QStringList{"回复 0", "发布 0", "虚拟角色 0", "真实用户 0"}));
    }
    open();
    EXPECT_EQ(screen->currentGroupType(), Back::groupJoin);
    EXPECT_EQ(screen->joinGroupSelectedType(), Back::joinAnswered);
    EXPECT_EQ(screen->attentionGroupSelectedType(), Back::attentionRoles);
    // The header holds both the group strip and an option strip, which makes it 88 points. Groups
    // without options get 44 (see the next test).
    EXPECT_EQ(screen->headerContentView()->frame().size, CGSize(375, 88));
    EXPECT_EQ(screen->tableView()->rectForHeaderInSection(0).height(), 88);
    EXPECT_TRUE(screen->anwserButton()->isSelected());
    EXPECT_FALSE(screen->initiatorButton()->isSelected());
    EXPECT_TRUE(screen->virtualButton()->isSelected());
    EXPECT_FALSE(screen->joinOptionView()->isHidden());
    EXPECT_TRUE(screen->attentionOptionView()->isHidden());
    // The selected group button carries the base tag. The next test checks tag base + i against
    // group value - 1, so group values start at 1.
    EXPECT_EQ(screen->selectedGroupButton()->tag(), Back::kGroupButtonTagBase);
    EXPECT_TRUE(screen->selectedGroupButton()->isSelected());
    EXPECT_EQ(screen->tableView()->tableHeaderView(), screen->topView());
    EXPECT_EQ(screen->topView()->frame(), CGRect(0, 0, 375, 150));
    // Ending the refresh and advancing 1 s lets the inset reach -64 before it is read.
    screen->endRefresh();
    driver.advance(1);
    EXPECT_EQ(screen->tableView()->contentInset().top, -64);
    // The first switch, made on load, moved the bar from 39 down to 41.
    EXPECT_EQ(screen->indicateView()->frame(), CGRect(0.1 * kSpaceBackTab, 41, 0.8 * kSpaceBackTab, 2));
    // No rows yet, while the answered list is the one the table reads.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(screen->tempDataArray(), Back::ShownList::answered);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_space_back_join.png");
    const CGRect strip =
        screen->headerContentView()->convertRectToView(screen->headerContentView()->bounds(), nullptr);
    // Probes scale points by the screenshot's device pixel ratio. The strip rect is in window
    // coordinates because a null target view means the window.
    const qreal s = shot.devicePixelRatio();
    // The accent header above the strips, the bar under the first tab, the
    // option strip's chosen side in accent.
    EXPECT_EQ(shot.pixelColor(int(5 * s), int((strip.minY() - 5) * s)), QColor(227, 88, 80));
    // At 42 points below the strip's top the probe lands inside the 2-point bar at y 41. Half a
    // tab in is under the bar; one and a half tabs in is beside it and reads white.
    EXPECT_EQ(shot.pixelColor(int(kSpaceBackTab / 2 * s), int((strip.minY() + 42) * s)), QColor(227, 88, 80));
    EXPECT_EQ(shot.pixelColor(int(kSpaceBackTab * 1.5 * s), int((strip.minY() + 42) * s)), QColor(Qt::white));
    for (const QString& text : {QStringLiteral("参与"), QStringLiteral("荣誉"), QStringLiteral("粉丝")})
        EXPECT_TRUE(driver.visibleTexts().contains(text)) << text.toStdString();
}

TEST_F(MineSpaceBackTest, TabTapsSwitchGroupsAndKeepEachGroupsOption) {
    signIn();
    open();
    // Each step gives the tab to tap, the expected group value, the header height (88 with an
    // option strip, 44 without) and which option strip shows.
    const struct {
        QString tab;
        quint64 group;
        CGFloat header;
        bool joinShown, attentionShown;
    } steps[] = {
        {"荣誉", Back::groupHonor, 44, false, false},
        {"关注", Back::groupAttention, 88, false, true},
        {"粉丝", Back::groupFans, 44, false, false},
        {"参与", Back::groupJoin, 88, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tab.toStdString());
        ASSERT_TRUE(driver.tap(step.tab));
        driver.advance(0.5);
        EXPECT_EQ(screen->currentGroupType(), step.group);
        EXPECT_EQ(screen->headerContentView()->frame().height(), step.header);
        EXPECT_EQ(screen->tableView()->rectForHeaderInSection(0).height(), step.header);
        // The shared option container hides only when neither strip shows, which is the case for
        // honor and fans.
        EXPECT_EQ(screen->headerOptionView()->isHidden(), !step.joinShown && !step.attentionShown);
        EXPECT_EQ(!screen->joinOptionView()->isHidden(), step.joinShown);
        EXPECT_EQ(!screen->attentionOptionView()->isHidden(), step.attentionShown);
        // Only the tapped tab is selected.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(
                static_cast<UIButton*>(screen->segmentedControl()->viewWithTag(Back::kGroupButtonTagBase + i))
                    ->isSelected(),
                i == int(step.group) - 1);
    }
    // The followed users chosen, then away and back: still chosen.
    ASSERT_TRUE(driver.tap(QStringLiteral("关注")));
    driver.advance(0.5);
    // Chooses the real-users option inside the attention group before leaving that group.
    driver.tapView(*screen->realButton());
    ASSERT_TRUE(driver.tap(QStringLiteral("荣誉")));
    driver.advance(0.5);
    ASSERT_TRUE(driver.tap(QStringLiteral("关注")));
    driver.advance(0.5);
    // The attention group's choice survives the trip through the honor tab.
    EXPECT_EQ(screen->attentionGroupSelectedType(), Back::attentionUsers);
    EXPECT_TRUE(screen->realButton()->isSelected());
    EXPECT_FALSE(screen->virtualButton()->isSelected());

    // The indicator slides over 0.2 s.
    screen->segmentedControl()->setSelectedSegmentIndex(3);
    // Calls the action directly, as a tap would, after selecting index 3 while index 2 (the
    // attention tab tapped last) was current.
    screen->segmentedControlAction(*screen->segmentedControl());
    // The bar moves from x = 0.1 × 93.75 + 2 × 93.75 = 196.875 to x = 0.1 × 93.75 + 3 × 93.75 =
    // 290.625. It is 75 points wide at y 41.
    const CGRect from(0.1 * kSpaceBackTab + 2 * kSpaceBackTab, 41, 0.8 * kSpaceBackTab, 2);
    const CGRect to(0.1 * kSpaceBackTab + 3 * kSpaceBackTab, 41, 0.8 * kSpaceBackTab, 2);
    // The model frame is already at the target; only the presentation layer moves.
    EXPECT_EQ(screen->indicateView()->frame(), to);
    driver.advance(0.1);
    // Halfway through the 0.2 s slide, the presentation frame must lie strictly between the two
    // ends, with a 1-point margin on either side.
    const CGRect half = screen->indicateView()->layer()->presentation().frame();
    EXPECT_GT(half.minX(), from.minX() + 1);
    EXPECT_LT(half.minX(), to.minX() - 1);
    driver.advance(0.1);
    EXPECT_EQ(screen->indicateView()->layer()->presentation().frame(), to);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_space_back_fans.png");
}

TEST_F(MineSpaceBackTest, AnOptionTapShowsTheOtherListWithoutARequest) {
    signIn();
    open();
    // Requests made so far, kept to show that the option taps fetch nothing.
    const auto before = server.requestCount();
    // Tapping the already chosen option again keeps it chosen. Each tap only swaps which list the
    // table reads.
    const struct {
        UIButton* tap;
        quint64 join;
        Back::ShownList shown;
    } taps[] = {
        {screen->initiatorButton().get(), Back::joinAsked, Back::ShownList::asked},
        {screen->initiatorButton().get(), Back::joinAsked, Back::ShownList::asked},  // stays chosen
        {screen->anwserButton().get(), Back::joinAnswered, Back::ShownList::answered},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.join);
        driver.tapView(*t.tap);
        driver.advance(0.3);
        EXPECT_EQ(screen->joinGroupSelectedType(), t.join);
        screen->tableView()->numberOfRowsInSection(0);
        EXPECT_EQ(screen->tempDataArray(), t.shown);
        EXPECT_EQ(screen->initiatorButton()->isSelected(), t.join == Back::joinAsked);
        EXPECT_EQ(screen->anwserButton()->isSelected(), t.join == Back::joinAnswered);
    }
    // Settling drains anything a tap might have sent, so an unchanged count means no request was
    // sent.
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(MineSpaceBackTest, SignedOutOffersTheLoginAndSignedInTheAvatarDoesNothing) {
    // No signIn here. The login switch set in SetUp is on, so without a stored account the screen
    // is signed out and sends no user-info request.
    open();
    EXPECT_TRUE(server.requests(kUserInfoPath).isEmpty());
    auto top = screen->topView();
    // Signed out, the avatar shows the please_login image, the name label is empty and xiliLabel
    // is hidden.
    EXPECT_EQ(top->headerIconView()->imageForState(UIControlState::normal).cgImage(),
              UIImage::imageNamed(QStringLiteral("please_login")).cgImage());
    EXPECT_TRUE(top->bottomLabel()->text().isEmpty());
    EXPECT_TRUE(top->xiliLabel()->isHidden());

    top->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr) << "a main-queue turn later";
    driver.advance(1);
    // The login screen is presented from the window's root controller, not from the pushed screen.
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(
        window->rootViewController()->presentedViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->tipsText(), QStringLiteral("问趣岛"));
    signIn();
    // The account is stored before the success block runs, so the header can read the new name
    // when the login closes.
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    driver.advance(1);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
    EXPECT_EQ(top->bottomLabel()->text(), QStringLiteral("橘子汽水"));
    EXPECT_FALSE(top->xiliLabel()->isHidden());
    EXPECT_TRUE(server.requests(kUserInfoPath).isEmpty())
        << "the lists follow the login notification, not the offer";

    // Signed in, the avatar does nothing.
    top->headerIconView()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    driver.advance(1);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(MineSpaceBackTest, SignedInTheUserInfoReplyOnlySignals) {
    signIn();
    const struct {
        QString code;
        QString name;  // shown after a name change elsewhere and the reply
    } cases[] = {{"000000", "橘子汽水"}, {"999999", "改过的名字"}};
    open();
    ASSERT_EQ(server.requests(kUserInfoPath).size(), 1);
    // The request form carries the stored account's userid.
    EXPECT_EQ(server.requests(kUserInfoPath)[0].form().value(QStringLiteral("userid")), QStringLiteral("u7"));
    EXPECT_EQ(screen->topView()->bottomLabel()->text(), QStringLiteral("橘子汽水"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        screen->topView()->bottomLabel()->setText(QStringLiteral("改过的名字"));
        server.setReply(kUserInfoPath, LoopbackServer::Reply::json(okBody(c.code)));
        // Fetches directly rather than reappearing, so each case sends one request.
        screen->getUserInfo();
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->topView()->bottomLabel()->text(), c.name);
    }
}

TEST_F(MineSpaceBackTest, NameAndLoginNotificationsReachItUntilItGoes) {
    signIn();
    open();
    // Changes the stored name and posts the change notification. The header updates synchronously,
    // before any settle.
    auto me = AppDelegate::user();
    me->user_name = QStringLiteral("新名字");
    UserAccountTool::saveUserAccount(me);
    NotificationCenter::defaultCenter().post(kChangeUserInfoNotification);
    EXPECT_EQ(screen->topView()->bottomLabel()->text(), QStringLiteral("新名字"));
    server.clearRequests();
    // A login-state change triggers a fresh user-info fetch; exactly one request follows it.
    login_state::post(login_state::Change::LoggedOut);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests(kUserInfoPath).size(), 1);

    // A weak handle proves that the pop and the reset free the screen. After that, neither
    // notification may cause any request.
    std::weak_ptr<Back> gone = screen;
    nav->popViewControllerAnimated(false);
    screen.reset();
    settle();
    ASSERT_TRUE(gone.expired());
    server.clearRequests();
    login_state::post(login_state::Change::LoggedIn);
    NotificationCenter::defaultCenter().post(kChangeUserInfoNotification);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(MineSpaceBackTest, SettingsOpenModallyInANavigationStack) {
    signIn();
    open();
    screen->topView()->settingButton()->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    driver.advance(1);
    // The settings stack may be presented by the screen or by the window's root controller; the
    // test accepts either presenter.
    auto shown = screen->presentedViewController();
    if (!shown) shown = window->rootViewController()->presentedViewController();
    auto stack = std::dynamic_pointer_cast<BaseNavigationController>(shown);
    ASSERT_NE(stack, nullptr);
    // One controller only: the settings screen as the stack's root.
    ASSERT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<SettingsViewController>(stack->viewControllers().front()), nullptr);
}
