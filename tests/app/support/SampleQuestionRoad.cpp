/*
 * Drives the running app as a user does, through the driver's taps, typing and swipes, and reads
 * the result with view_tree. Each step is followed by settleAWhile, so replies, pushes and fades
 * land before the next check. The helpers build on each other: openComposer goes through openPage
 * and open, and signInFromComposer and signInOnMine go through signInOnLogin. A failed step comes
 * back either as an AssertionResult naming it or as null with ADD_FAILURE recorded, and
 * launchToHome is the one that starts the app the others work on.
 */
#include "tests/app/support/SampleQuestionRoad.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "ask/QuestionViewController.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/cells/BottomToolViewCell.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "sample/server/SampleServer.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/MineAttendViewController.h"
#include "space/MineSpaceViewController.h"
#include "space/views/MineSpaceTopView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "widgets/ArrowButton.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>

namespace sample_question_road {

void settleAWhile(AppHarness& app, UIDriver& driver) {
    app.settle(driver);
    // The virtual clock moves a second so timers due in it fire; the second settle answers the
    // requests they cause.
    driver.advance(1);
    app.settle(driver);
}

::testing::AssertionResult launchToHome(AppHarness& app, UIDriver& driver) {
    // Returns before any gate is set, so a server that never started leaves nothing held.
    if (!app.started())
        return ::testing::AssertionFailure() << "the app did not start: " << app.error().toStdString();
    // The home builds its pages again when the column list lands, and the
    // recommended page takes its mode from the login switch that the
    // version approval turns on. Which reply the app takes first is a race;
    // the road takes the newcomer's usual one: the approval first, so the
    // page built for the columns is the signed-out one.
    const QString columnsPath = QStringLiteral("v145/roleType/roleTypeList.htm");
    const QString columnsGate = QStringLiteral("columns after the approval");
    LoopbackServer& loopback = app.server().loopback();
    // The gate is held and tied to the columns path before the launch, so the column list's reply
    // cannot reach the app ahead of the approval.
    loopback.hold(columnsGate);
    app.gateReplies(columnsPath, columnsGate);
    if (!app.launch()) return ::testing::AssertionFailure() << "the launch made no window";
    // The launch's requests go out once the first frame is drawn. Bounded: a
    // server that refuses the approval leaves the switch off.
    driver.settle();
    // The wait reads the login switch that the approval turns on; when it never turns on, the
    // bound ends the wait and the road goes on signed out.
    settleUntilIdle([] { return HomeCacheTool::isOpenAuthentic(); }, 5000);
    // Releasing lets the held column reply go; clearing the handler makes later column requests
    // answer without waiting at the gate.
    loopback.release(columnsGate);
    loopback.clearHandler(columnsPath);
    settleAWhile(app, driver);
    driver.tapPoint(CGPoint(100, 300));  // the first-open guide
    settleAWhile(app, driver);
    // Only arrows the driver sees are tapped, so copies on pages off screen are left alone.
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) driver.tapView(*arrow);  // the column editor
    settleAWhile(app, driver);
    return ::testing::AssertionSuccess();
}

bool open(UINavigationController* navigation, const QString& questionId) {
    // The opener gets a bare model that carries only the id, and a parameter built from the same
    // id with its other fields empty.
    auto question = std::make_shared<QuestionModel>();
    question->id = questionId;
    return QuestionDetailOpener::openQuestion(navigation, question,
                                              QuestionDetailParam::paramWithUserId({}, questionId, {}, {}));
}

std::shared_ptr<QuestionDetailViewController> openPage(AppHarness& app, UIDriver& driver,
                                                       const QString& questionId) {
    auto from = view_tree::visibleScreen(*app.window());
    // The checks short-circuit, so open is only tried on a screen that sits on a navigation stack.
    if (!from || !from->navigationController() || !open(from->navigationController(), questionId)) {
        ADD_FAILURE() << "the question page did not open";
        return nullptr;
    }
    settleAWhile(app, driver);
    // The screen is read after the settle, once the push has landed.
    auto page =
        std::dynamic_pointer_cast<QuestionDetailViewController>(view_tree::visibleScreen(*app.window()));
    if (!page) {
        ADD_FAILURE() << "the question page is not shown";
        return nullptr;
    }
    const CGSize size = UIScreen::mainScreen().bounds().size;
    // The hint is tapped away at the screen's centre, whatever the screen's size.
    driver.tapPoint(CGPoint(size.width / 2, size.height / 2));  // the first-open hint
    settleAWhile(app, driver);
    return page;
}

std::shared_ptr<AnwserViewController> openComposer(AppHarness& app, UIDriver& driver,
                                                   const QString& questionId) {
    auto page = openPage(app, driver, questionId);
    if (!page) return nullptr;
    // The page's center button is its reply button; the composer is looked for only after the push
    // has settled.
    driver.tapView(*page->centerButton());
    settleAWhile(app, driver);
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(view_tree::visibleScreen(*app.window()));
    if (!composer) ADD_FAILURE() << "the reply button opened no composer";
    return composer;
}

::testing::AssertionResult signInFromComposer(AppHarness& app, UIDriver& driver,
                                              AnwserViewController& composer) {
    // Signed out, the first recommended head leads to the login instead of choosing a role.
    const auto heads = composer.defaultRoleView()->buttonList();
    if (heads.isEmpty()) return ::testing::AssertionFailure() << "the composer shows no recommended role";
    driver.tapView(*heads.first());
    settleAWhile(app, driver);
    // A nickname of its own, unlike signInOnLogin's default; any nickname still signs in as 2001.
    if (auto signedIn = signInOnLogin(app, driver, QStringLiteral("脑洞大王")); !signedIn) return signedIn;
    // Compared by address: the composer must be the very object the caller holds, not a new one.
    if (view_tree::visibleScreen(*app.window()).get() != &composer)
        return ::testing::AssertionFailure() << "the login did not return to the composer";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult answerAnonymouslyFromComposer(AppHarness& app, UIDriver& driver,
                                                         AnwserViewController& composer) {
    const auto heads = composer.defaultRoleView()->buttonList();
    if (heads.isEmpty()) return ::testing::AssertionFailure() << "the composer shows no recommended role";
    driver.tapView(*heads.first());
    settleAWhile(app, driver);
    // The tap must have shown the login before its anonymous choice is looked for.
    if (!std::dynamic_pointer_cast<ThreerdLoginViewController>(view_tree::visibleScreen(*app.window())))
        return ::testing::AssertionFailure() << "a role tapped signed out shows no login";
    if (!driver.tap(QStringLiteral("匿名回复")))
        return ::testing::AssertionFailure() << "the login offers no anonymous answer";
    settleAWhile(app, driver);
    if (view_tree::visibleScreen(*app.window()).get() != &composer)
        return ::testing::AssertionFailure() << "the anonymous choice did not return to the composer";
    return ::testing::AssertionSuccess();
}

std::shared_ptr<QuestionViewController> openAsking(AppHarness& app, UIDriver& driver) {
    auto home = view_tree::visibleScreen(*app.window());
    auto* nav = home ? home->navigationController() : nullptr;
    if (!nav) {
        ADD_FAILURE() << "no home screen on a stack";
        return nullptr;
    }
    // The ask button is the custom view of the second left item; the size check keeps index 1 in
    // range.
    const auto& left = nav->topViewController()->navigationItem()->leftBarButtonItems();
    if (left.size() < 2 || !left[1]->customView()) {
        ADD_FAILURE() << "the home bar has no ask button";
        return nullptr;
    }
    driver.tapView(*left[1]->customView());
    settleAWhile(app, driver);
    // Read from the stack's top rather than visibleScreen, since the editor is expected to be
    // pushed on the home stack.
    auto ask = std::dynamic_pointer_cast<QuestionViewController>(nav->topViewController());
    if (!ask) ADD_FAILURE() << "the ask button opened no question editor";
    return ask;
}

::testing::AssertionResult signInOnLogin(AppHarness& app, UIDriver& driver, const QString& nickname) {
    if (!std::dynamic_pointer_cast<ThreerdLoginViewController>(view_tree::visibleScreen(*app.window())))
        return ::testing::AssertionFailure() << "no login on the screen";
    if (!driver.tap(QStringLiteral("微博")))
        return ::testing::AssertionFailure() << "the login has no weibo button";
    settleAWhile(app, driver);
    // The checks short-circuit: when typing fails the login label is never tapped.
    if (!driver.typeText(nickname) || !driver.tap(QStringLiteral("登录")))
        return ::testing::AssertionFailure() << "the weibo login takes no nickname";
    // Two rounds of settling: the sign-in's replies, then the return to the screen that asked for
    // it.
    settleAWhile(app, driver);
    settleAWhile(app, driver);
    const auto account = UserAccountTool::userAccount();
    // Checked through the stored account, not the screen: a sign-in counts only when the account's
    // userid is 2001.
    if (!account || account->userid != QStringLiteral("2001"))
        return ::testing::AssertionFailure() << "not signed in as the sample user";
    return ::testing::AssertionSuccess();
}

std::shared_ptr<HeaderButton> recommendedHead(AnwserViewController& composer,
                                              const std::function<bool(const HeaderButton&)>& wanted) {
    for (const auto& button : composer.defaultRoleView()->buttonList())
        if (wanted(*button)) return button;
    return nullptr;
}

::testing::AssertionResult answerAsARole(AppHarness& app, UIDriver& driver, AnwserViewController& composer,
                                         const QString& text) {
    MessageToolView& bar = *composer.messageView();
    // Back from a login the bar lies closed: its button brings the roles.
    if (bar.state() != MessageToolView::roleKeyboard) {
        driver.tapView(*bar.plusButton());
        settleAWhile(app, driver);
    }
    if (!driver.isVisible(*composer.defaultRoleView()))
        return ::testing::AssertionFailure() << "the composer shows no roles";
    auto head =
        recommendedHead(composer, [](const HeaderButton& button) { return button.canUseCount() > 0; });
    if (!head) return ::testing::AssertionFailure() << "no recommended role shows plays left";
    driver.tapView(*head);
    settleAWhile(app, driver);
    // The bar's header label must show the tapped head's normal title, proof that the role took.
    if (bar.headerLabel()->text() != head->titleForState(UIControlState::normal))
        return ::testing::AssertionFailure() << "the tapped role is not the one in use";
    // The text view is tapped first so typing reaches it.
    driver.tapView(*composer.messageView()->textView());
    if (!driver.typeText(text) || !driver.pressReturn())
        return ::testing::AssertionFailure() << "the composer takes no text";
    settleAWhile(app, driver);
    settleAWhile(app, driver);
    return ::testing::AssertionSuccess();
}

std::shared_ptr<MainAnswerHeaderView> answerHeader(AppHarness& app, UIDriver& driver,
                                                   QuestionDetailViewController& page,
                                                   const QString& mainId) {
    // -1 marks "not found"; when two answers share the id, the last one's section is used.
    qint64 section = -1;
    for (qsizetype i = 0; i < page.showAnswerList().size(); ++i)
        if (page.showAnswerList().at(i)->mainId == mainId) section = i;
    if (section < 0) {
        ADD_FAILURE() << "no answer " << mainId.toStdString() << " on the page";
        return nullptr;
    }
    // Slow drags, so the list does not fling past it; back down when past.
    for (int drags = 0; drags < 40; ++drags) {
        auto h =
            std::dynamic_pointer_cast<MainAnswerHeaderView>(page.tableView()->headerViewForSection(section));
        // Both the text and the praise button must be reachable, not just the header built.
        if (h && driver.isHittable(*h->answerLabel()) && driver.isHittable(*h->xiliNumButton())) return h;
        const bool past =
            page.tableView()->rectForHeaderInSection(section).minY() < page.tableView()->contentOffset().y;
        const CGFloat distance = past ? 120 : -120;
        // Fixed points on the screen and 1.5 s per drag, slow enough not to fling.
        driver.swipe(CGPoint(187, 360), CGPoint(187, 360 + distance), 1.5);
        settleAWhile(app, driver);
    }
    ADD_FAILURE() << "answer " << mainId.toStdString() << " never scrolled into view";
    return nullptr;
}

std::shared_ptr<MainAnswerHeaderView> authorsHeader(AppHarness& app, UIDriver& driver,
                                                    const QString& authorId) {
    const CGSize size = UIScreen::mainScreen().bounds().size;
    // Each swipe moves the finger from 70% to 40% of the screen's height; on a screen 667 points
    // tall that is about 200 points upward. Headers already in reach are found before any swipe.
    for (int swipes = 0; swipes < 12; ++swipes) {
        // Matched by the answer's author and a reachable text; null after twelve swipes, with no
        // failure recorded here.
        for (const auto& header : view_tree::findAll<MainAnswerHeaderView>(*app.window()))
            if (header->mainAnswer() && header->mainAnswer()->mainFkUnitUserId == authorId &&
                driver.isHittable(*header->answerLabel()))
                return header;
        driver.swipe(CGPoint(size.width / 2, size.height * 0.7), CGPoint(size.width / 2, size.height * 0.4),
                     0.3);
        settleAWhile(app, driver);
    }
    return nullptr;
}

std::shared_ptr<BottomToolViewCell> visibleOption(AppHarness& app, UIDriver& driver, const QString& label) {
    // The first cell with the exact label that a tap reaches; cells hidden behind others do not
    // count.
    for (const auto& cell : view_tree::findAll<BottomToolViewCell>(*app.window()))
        if (cell->tipLabel()->text() == label && driver.isHittable(*cell)) return cell;
    return nullptr;
}

bool toastSays(AppHarness& app, UIDriver& driver, const QString& text) {
    // contains, so part of the toast's text is enough, as long as the toast is visible.
    for (const auto& toast : view_tree::findAll<TipLabel>(*app.window()))
        if (toast->text().contains(text) && driver.isVisible(*toast)) return true;
    return false;
}

::testing::AssertionResult signInOnMine(AppHarness& app, UIDriver& driver) {
    // The tab is found by its label; when the tap finds nothing the road stops here.
    if (!driver.tap(QStringLiteral("我的"))) return ::testing::AssertionFailure() << "no Mine tab to tap";
    settleAWhile(app, driver);
    auto mine = std::dynamic_pointer_cast<MineSpaceViewController>(view_tree::visibleScreen(*app.window()));
    if (!mine) return ::testing::AssertionFailure() << "the Mine tab did not show";
    // The avatar in the Mine tab's top view is what opens the login.
    driver.tapView(*mine->topView()->headerIconView());
    settleAWhile(app, driver);
    // With signInOnLogin's default nickname.
    if (auto signedIn = signInOnLogin(app, driver); !signedIn) return signedIn;
    if (!std::dynamic_pointer_cast<MineSpaceViewController>(view_tree::visibleScreen(*app.window())))
        return ::testing::AssertionFailure() << "not back on the Mine tab";
    return ::testing::AssertionSuccess();
}

std::shared_ptr<MineAttendViewController> openParticipation(AppHarness& app, UIDriver& driver) {
    // EXPECT_TRUE records a failure but goes on, so a missing tab still runs the later steps and
    // the result is checked at the end.
    EXPECT_TRUE(driver.tap(QStringLiteral("我的")));
    settleAWhile(app, driver);
    EXPECT_TRUE(driver.tap(QStringLiteral("参与")));
    settleAWhile(app, driver);
    auto attend =
        std::dynamic_pointer_cast<MineAttendViewController>(view_tree::visibleScreen(*app.window()));
    EXPECT_TRUE(attend && attend->segmentedControl()) << "the participation page";
    // A page without its segmented control counts as not shown, so callers can use the control
    // unchecked.
    return attend && attend->segmentedControl() ? attend : nullptr;
}

void showSegment(AppHarness& app, UIDriver& driver, MineAttendViewController& attend, int index) {
    auto control = attend.segmentedControl();
    // The segment's rect is converted from the control's own space to the window's, and its centre
    // is tapped.
    const CGRect segment = control->convertRectToView(control->segmentRect(index), nullptr);
    driver.tapPoint(CGPoint(segment.midX(), segment.midY()));
    settleAWhile(app, driver);
}

}  // namespace sample_question_road
