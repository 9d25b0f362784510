// A quick double tap, as an impatient thumb or a double click gives it, on
// something whose first tap moves screens: the second tap lands while the
// screens still move and must act on nothing, neither on the screen leaving
// nor on the one coming, whose controls already stand under the finger.
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/MessageToolView.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "space/MineSpaceViewController.h"
#include "space/views/MineSpaceTopView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "widgets/CustomTextView.h"
#include "widgets/HeaderButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class DoubleTapDuringTransitionsTest : public SampleAppTest {
protected:
    // Two taps at one place, 60 ms from touch to touch, as a double click
    // gives them. A near server's replies land between them (the clock
    // stands while they come), so what the first tap asked for is under way
    // when `between` looks, just before the second.
    void doubleTap(CGPoint at, const std::function<void()>& between) {
        driver.tapPoint(at);
        app.settle(driver);
        driver.advance(0.06 - UIDriver::tapDuration);
        between();
        driver.tapPoint(at);
    }
    // The screens on top of the window's root, bottom first.
    std::vector<std::shared_ptr<UIViewController>> presented() const {
        std::vector<std::shared_ptr<UIViewController>> out;
        for (auto c = app.window()->rootViewController()->presentedViewController(); c;
             c = c->presentedViewController())
            out.push_back(c);
        return out;
    }
    // The back control of a stack's bar: the default back button, else the
    // top screen's first left item.
    std::shared_ptr<UIView> backControl(UINavigationController& nav) const {
        if (UIButton* back = nav.navigationBar()->backButton(); back && driver.isHittable(*back))
            return back->sharedView();
        for (const auto& item : nav.topViewController()->navigationItem()->leftBarButtonItems())
            if (item && !item->isSpace() && item->view()) return item->view();
        return nullptr;
    }
};

}  // namespace

// Signed in, an answer typed in the composer, 发送 (the keyboard's return
// key) double clicked: the answer goes once and the composer closes onto the
// question page. The page's share button lies where 发送 was; the second
// click must not open the share sheet over the page.
TEST_F(DoubleTapDuringTransitionsTest, ADoubleClickOnSendAnswersOnceAndLeavesThePageBare) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(sample_question_road::signInOnMine(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("主页君")));
    settleAWhile();
    auto page = sample_question_road::openPage(app, driver);
    ASSERT_TRUE(page);
    auto* nav = page->navigationController();
    ASSERT_TRUE(nav);
    const CGRect share = page->shareButton()->convertRectToView(page->shareButton()->bounds(), nullptr);
    driver.tapView(*page->centerButton());
    settleAWhile();
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(visible());
    ASSERT_TRUE(composer) << "the reply button opens the composer";

    auto role = sample_question_road::recommendedHead(
        *composer, [](const HeaderButton& head) { return head.canUseCount() > 0; });
    ASSERT_TRUE(role) << "a recommended role with plays left";
    driver.tapView(*role);
    settleAWhile();
    driver.tapView(*composer->messageView()->textView());
    settleAWhile();
    ASSERT_TRUE(driver.typeText(QStringLiteral("双击发送只回答一次")));
    settleAWhile();
    const CGRect key = UIKeyboard::returnKeyFrame();
    ASSERT_FALSE(key.isNull()) << "the keyboard is up";
    const CGPoint send(key.midX(), key.midY());
    ASSERT_TRUE(share.contains(send)) << "the page's share button lies under 发送";

    const auto saved = app.server().loopback().requests(QStringLiteral("v163/answer/saveAnswer.htm")).size();
    doubleTap(send, [&] {
        EXPECT_TRUE(nav->isTransitioning()) << "the composer closes as the second click comes";
    });
    settleAWhile();
    driver.saveScreenshot(testOutputPath(QStringLiteral("double-tap/send.png")));

    EXPECT_EQ(app.server().loopback().requests(QStringLiteral("v163/answer/saveAnswer.htm")).size(),
              saved + 1)
        << "one answer sent";
    EXPECT_EQ(nav->topViewController(), page) << "the composer closed onto the page";
    EXPECT_EQ(visible(), page);
    EXPECT_TRUE(presented().empty()) << "nothing presented over the page";
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("邀请好友"))) << "no share sheet";
    EXPECT_TRUE(driver.isHittable(*page->view())) << "nothing laid over the page";
}

// A double tap on a back button pops one screen; the second tap does not act
// on the screen coming back (whose bar item stands where the back button was).
TEST_F(DoubleTapDuringTransitionsTest, ADoubleTapOnBackPopsOneScreen) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    auto* nav = home->navigationController();
    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    auto page = nav->viewControllers()[1];
    // Two pushes deep: from the composer back to the page, and from the page
    // back to home, each with a double tap.
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    for (const auto& below : {page, home}) {
        SCOPED_TRACE(view_tree::screenName(*below).toStdString());
        const auto depth = nav->viewControllers().size();
        auto back = backControl(*nav);
        ASSERT_TRUE(back);
        doubleTap(driver.centerOf(*back), [&] { EXPECT_TRUE(nav->isTransitioning()) << "the pop slides"; });
        settleAWhile();
        EXPECT_EQ(nav->viewControllers().size(), depth - 1) << "one screen popped";
        EXPECT_EQ(visible(), below);
        EXPECT_TRUE(presented().empty()) << "nothing presented over it";
        EXPECT_TRUE(driver.isHittable(*below->view())) << "nothing laid over it";
    }
    driver.saveScreenshot(testOutputPath(QStringLiteral("double-tap/back.png")));
}

// Signed out, a double tap on the avatar of 我的 asks for the login: one
// login comes up, and one close returns to 我的.
TEST_F(DoubleTapDuringTransitionsTest, ADoubleTapOnWhatAsksForTheLoginPresentsOne) {
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("我的")));
    settleAWhile();
    auto mine = std::dynamic_pointer_cast<MineSpaceViewController>(visible());
    ASSERT_TRUE(mine);
    doubleTap(driver.centerOf(*mine->topView()->headerIconView()), [&] {
        const auto up = presented();
        EXPECT_TRUE(up.size() == 1 && up.front()->isBeingPresented()) << "the login slides up";
    });
    settleAWhile();
    driver.saveScreenshot(testOutputPath(QStringLiteral("double-tap/login.png")));
    const auto up = presented();
    ASSERT_EQ(up.size(), 1u) << "one screen presented";
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(up.front());
    ASSERT_TRUE(login) << "the login";
    EXPECT_TRUE(login->isVisible());
    driver.tapPoint(CGPoint(25, 42));  // its back button, at the top left
    settleAWhile();
    EXPECT_TRUE(presented().empty()) << "one close returns";
    EXPECT_EQ(visible(), mine);
}
