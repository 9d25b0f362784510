/*
 * Tests the answer-success screen. Presented over a bare navigation root, it shows a share panel
 * whose client buttons follow the install flags in the settings. It reports each tapped platform
 * through its selection block and stays up until its back button is tapped. Its view also slides
 * in over a host and out again. Each test resets the application and registers the question and
 * social types before the navigation root is built.
 */
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "question/AnswerSuccessViewController.h"
#include "question/QuestionRegistration.h"
#include "question/views/AnswerSuccessView.h"
#include "social/SocialRegistration.h"
#include "social/views/ShareBaseView.h"
#include "tests/question/QuestionTestKit.h"
#include "widgets/HeaderButton.h"

namespace {

class AnswerSuccessScreenTest : public QuestionViewScreen {
protected:
    void SetUp() override {
        QuestionViewScreen::SetUp();
        container->removeFromSuperview();
        UIApplication::sharedApplication().resetForTesting();
        registerQuestionTypes();
        registerSocialTypes();
        nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        // The root is cleared before the base teardown, so the navigation controller and whatever
        // it presents leave the window first.
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
    }
    // Must run before presentScreen: the second test shows that the number of client buttons
    // follows these two flags.
    static void setApps(bool wechat, bool qq) {
        Settings::set(QStringLiteral("share.wechatInstalled"), wechat);
        Settings::set(QStringLiteral("share.qqInstalled"), qq);
    }
    std::shared_ptr<AnswerSuccessViewController> presentScreen() {
        auto screen = AnswerSuccessViewController::create();
        nav->present(screen, true);
        // One second lets the animated presentation finish before the test reads frames or taps.
        driver.advance(1);
        return screen;
    }
    static ShareBaseView* panelOf(const AnswerSuccessViewController& screen) {
        // The cast gives null when the panel is not a ShareBaseView, which is why every caller
        // asserts on the result.
        return dynamic_cast<ShareBaseView*>(screen.successView()->sharePanel());
    }

    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(AnswerSuccessScreenTest, PlatformsAreReportedAndTheScreenStaysUntilBack) {
    setApps(true, true);
    auto screen = presentScreen();
    QList<quint64> chosen;
    int backs = 0;
    screen->selectedClitenTypeBlock = [&](const std::shared_ptr<AnswerSuccessViewController>& s,
                                          quint64 type) {
        EXPECT_EQ(s, screen);
        chosen << type;
    };
    screen->backBlock = [&](const std::shared_ptr<AnswerSuccessViewController>& s) {
        EXPECT_EQ(s, screen);
        ++backs;
        // The dismiss belongs to the block; the second test shows that the back button still
        // closes the screen with no block set.
        s->dismiss(true);
    };
    auto* panel = panelOf(*screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), QStringLiteral("回复成功"));
    EXPECT_EQ(panel->content(), QStringLiteral("你造吗,分享7次能召唤神龙!"));
    ASSERT_EQ(panel->clientButtons().size(), 5u);

    // The panel's bottom lies 10 pt above the back button, which sits 20 pt
    // above the screen's bottom.
    auto* back = screen->successView()->backButton();
    // Worked frame: x 30 and width 375 - 60 = 315 give 30 pt margins, and y 617 plus height 30
    // ends at 647, which is 20 pt above 667. The panel's bottom must then be 607.
    EXPECT_EQ(back->frame(), CGRect(30, 667 - 50, 375 - 60, 30));
    EXPECT_DOUBLE_EQ(panel->frame().origin.y + panel->frame().size.height, back->frame().origin.y - 10);
    const QImage shot = shoot("answer_success_screen.png");
    // The white screen and a dark title in the panel.
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::white));

    // The buttons are tapped out of order, and button i reports type i + 1, so 2, 0, 4, 1, 3 give
    // 3, 1, 5, 2, 4.
    for (const int i : {2, 0, 4, 1, 3}) driver.tapView(*panel->clientButtons()[size_t(i)]);
    driver.advance(1);
    EXPECT_EQ(chosen, (QList<quint64>{3, 1, 5, 2, 4}));
    // Choosing platforms never dismisses the screen; only the back button does.
    EXPECT_EQ(nav->presentedViewController(), screen);

    driver.tapView(*back);
    driver.advance(1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(AnswerSuccessScreenTest, WithoutBlocksTapsDoNothingAndBackStillCloses) {
    setApps(false, false);
    auto screen = presentScreen();
    auto* panel = panelOf(*screen);
    ASSERT_TRUE(panel);
    // Without WeChat and QQ only Weibo is offered.
    ASSERT_EQ(panel->clientButtons().size(), 1u);
    shoot("answer_success_weibo_only.png");
    driver.tapView(*panel->clientButtons()[0]);
    driver.advance(1);
    EXPECT_EQ(nav->presentedViewController(), screen);
    driver.tapView(*screen->successView()->backButton());
    driver.advance(1);
    EXPECT_FALSE(nav->presentedViewController());
}

TEST_F(AnswerSuccessScreenTest, TheViewSlidesUpAndDownIn026Seconds) {
    auto host = UIView::create(CGRect(0, 0, 375, 600));
    window->addSubview(host);
    auto view = AnswerSuccessView::create(CGRect(0, 0, 375, 400));
    view->showInView(host);
    driver.settle();
    struct Step {
        double after;
        CGFloat y;
    };
    // Up from the host's bottom (600) until the bottoms meet (200).
    for (const Step& step : {Step{0, 600}, Step{0.13, 400}, Step{0.13, 200}}) {
        driver.advance(step.after);
        EXPECT_NEAR(view->layer()->presentation().frame().origin.y, step.y, 1.0) << step.after;
    }
    EXPECT_EQ(view->frame().origin.y, 200);
    view->closeView();
    driver.settle();
    for (const Step& step : {Step{0, 200}, Step{0.13, 400}}) {
        driver.advance(step.after);
        EXPECT_NEAR(view->layer()->presentation().frame().origin.y, step.y, 1.0) << step.after;
    }
    // At 0.13 s into the close the view is still in the host; it is removed only once the full
    // 0.26 s have passed.
    EXPECT_EQ(view->superview(), host.get());
    driver.advance(0.14);
    EXPECT_FALSE(view->superview());
    host->removeFromSuperview();
}
