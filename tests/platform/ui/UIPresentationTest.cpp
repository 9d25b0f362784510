/*
 * Tests presenting and dismissing controllers, the application object's life cycle and URL
 * handling, the status bar's effect on a navigation bar, and screenshots of a tab shell. Every
 * test runs on a virtual clock that UIDriver advances. SetUp resets the shared screen, application
 * and bar appearances and makes a white window, and TearDown detaches the root controller and
 * resets the appearances again. RecordingController entries go into one shared log so the order of
 * load and appearance calls can be compared. `shownY` reads where a view is drawn while an
 * animation runs.
 */
#include "ControllerTestSupport.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UIViewControllerTransitioning.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {
// The shell's slide-up: 0.25 s from below the screen to the top.
class SlideUp : public UIViewControllerAnimatedTransitioning {
public:
    // The duration matches the animation below; the test expects the view in place and the
    // completion called at exactly 0.25 s.
    double transitionDuration(UIViewControllerContextTransitioning&) override { return 0.25; }
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
        auto to = context->viewControllerForKey(UITransitionContextKey::to);
        auto from = context->viewControllerForKey(UITransitionContextKey::from);
        auto view = to->view();
        // The presented view joins the container before it moves and starts one screen height
        // down, at the presenter's size. The transition completes only from the animation's
        // completion, so the completion passed to present waits for the clock.
        context->containerView()->addSubview(view);
        const CGSize size = from->view()->frame().size;
        view->setFrame(CGRect(0, UIScreen::mainScreen().bounds().height(), size.width, size.height));
        UIView::animate(
            0.25, [view, size] { view->setFrame(CGRect(0, 0, size.width, size.height)); },
            [context](bool) { context->completeTransition(true); });
    }
};

class SlideUpDelegate : public UIViewControllerTransitioningDelegate {
public:
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        UIViewController&, UIViewController&, UIViewController&) override {
        // A new animator is made for each presentation. No dismissal animator is given, so
        // dismissals take the platform's own slide.
        return std::make_shared<SlideUp>();
    }
};

// This run's own output folder.
QString renderedDir() {
    return testOutputDir();
}

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen, application and bar appearances are shared by every test, so each test starts
        // them afresh; one test below sets the appearances.
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        UIBarButtonItem::resetAppearance();
        log = std::make_shared<QStringList>();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
    }
    void TearDown() override {
        // Detaching the root lets this test's controllers leave the window before the next test
        // builds its own.
        window->setRootViewController(nullptr);
        UINavigationBar::resetAppearance();
        UIBarButtonItem::resetAppearance();
    }
    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        driver.settle();
    }
    // The presentation layer's frame gives the position drawn during an animation, so checks taken
    // part way through see the moving view.
    static CGFloat shownY(const UIView& v) { return v.layer()->presentation().frame().origin.y; }

    VirtualTime time;
    std::shared_ptr<QStringList> log;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};
}  // namespace

TEST_F(PresentationTest, CustomSlideUpRunsOnTheClockOverCurrentContext) {
    auto a = RecordingController::create("A", log);
    auto nav = UINavigationController::create(a);
    show(nav);
    log->clear();
    auto delegate = std::make_shared<SlideUpDelegate>();
    auto m = RecordingController::create("M", log);
    m->setTransitioningDelegate(delegate);
    m->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    bool done = false;
    nav->present(m, true, [&] { done = true; });
    // Right after present the view is one screen height (667) down. At half of the 0.25 s, an
    // ease-in-out curve, which is symmetric about its midpoint, puts it half way, at 333.5.
    EXPECT_DOUBLE_EQ(shownY(*m->view()), 667);
    driver.advance(0.125);
    EXPECT_NEAR(shownY(*m->view()), 333.5, 0.5);  // ease in-out: half way at half time
    EXPECT_FALSE(done);
    driver.advance(0.125);
    EXPECT_DOUBLE_EQ(shownY(*m->view()), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(nav->view()->isHidden());  // the shell stays behind it
    // Over the current context the presenter stays shown: the log has M's calls only, with no
    // disappearance calls from A.
    EXPECT_EQ(*log, QStringList({"M.loadView", "M.viewDidLoad", "M.willAppear", "M.didAppear"}));

    // No dismissal animator: the platform's slide down.
    m->dismiss(true);
    // With the platform's slide down, the view is still below its resting place half way through,
    // and after the full duration nothing is presented.
    driver.advance(UIViewController::modalTransitionDuration / 2);
    EXPECT_GT(shownY(*m->view()), 0);
    driver.advance(UIViewController::modalTransitionDuration / 2);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, DraggableSheetTakesItsDurationWithAndWithoutBounce) {
    for (bool bounce : {false, true}) {
        auto a = RecordingController::create("A", log);
        auto nav = UINavigationController::create(a);
        show(nav);
        auto sheet = RecordingController::create("S", log);
        auto animator = DraggableModalTransitionAnimator::create(sheet);
        // Dragging is off, and behind alpha and scale are both 1, so the view behind is left as it
        // is and only the slide and the optional bounce are under test.
        animator->setDragable(false);
        animator->setBounces(bounce);
        animator->setBehindViewAlpha(1.0);
        animator->setBehindViewScale(1.0);
        animator->setTransitionDuration(0.7);
        animator->setDirection(ModalTransitionDirection::bottom);
        sheet->setModalPresentationStyle(UIModalPresentationStyle::custom);
        sheet->setTransitioningDelegate(animator);
        bool done = false;
        nav->present(sheet, true, [&] { done = true; });
        CGFloat lowest = 1000;
        // Thirteen steps of 0.05 s make 0.65 s, short of the 0.7 s duration, and the next step
        // reaches it. Along the way `lowest` keeps the highest point on screen the sheet reached.
        for (int i = 0; i < 13; ++i) {
            driver.advance(0.05);
            lowest = std::min(lowest, shownY(*sheet->view()));
        }
        EXPECT_FALSE(done) << bounce;
        driver.advance(0.05);  // 0.7 s
        EXPECT_TRUE(done) << bounce;
        EXPECT_DOUBLE_EQ(shownY(*sheet->view()), 0);
        // With bounce the sheet goes more than 2 points above its final y of 0 before settling.
        // Without bounce it never goes above it.
        if (bounce) {
            EXPECT_LT(lowest, -2);  // it went past its place
        } else {
            EXPECT_GE(lowest, 0);
        }
        // Behind alpha 1 leaves the presenter fully opaque, and under the custom style it stays
        // appeared beneath the sheet.
        EXPECT_EQ(a->view()->alpha(), 1.0);
        EXPECT_EQ(a->appearanceState(), UIViewControllerAppearance::appeared);
        sheet->dismiss(true);
        driver.advance(0.7);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        // Clearing the root makes the second pass start from a new controller stack.
        window->setRootViewController(nullptr);
    }
}

TEST_F(PresentationTest, ApplicationLifeCycleUrlsAndBadge) {
    struct Delegate : UIApplicationDelegate {
        QStringList calls;
        QVariantMap options;
        bool applicationDidFinishLaunching(UIApplication&, const QVariantMap& o) override {
            calls << "launch";
            options = o;
            return true;
        }
        void applicationWillResignActive(UIApplication&) override { calls << "resign"; }
        void applicationDidEnterBackground(UIApplication&) override { calls << "background"; }
        void applicationWillEnterForeground(UIApplication&) override { calls << "foreground"; }
        void applicationDidBecomeActive(UIApplication&) override { calls << "active"; }
        void applicationWillTerminate(UIApplication&) override { calls << "terminate"; }
        DelegateAnswer<bool> applicationOpenURL(UIApplication& app, const QUrl& url,
                                                const QString&) override {
            calls << "open " + url.toString();
            // The own scheme goes back to the application: routed inside, no loop.
            if (url.scheme() == "zephyrine") return app.openURL(url);
            return false;
        }
        void applicationDidRegisterForRemoteNotifications(UIApplication&, const QByteArray& token) override {
            calls << "token " + QString::fromLatin1(token.toHex());
        }
    };
    auto& app = UIApplication::sharedApplication();
    auto d = std::make_shared<Delegate>();
    app.setDelegate(d);
    app.setOwnURLSchemes({"zephyrine"});
    QList<QUrl> routed;
    app.setURLRouter([&](const QUrl& url) {
        routed << url;
        return true;
    });
    // A URL among the launch arguments becomes the launch option and is opened before the
    // application becomes active. The own scheme reaches the router once and the delegate only
    // once.
    ASSERT_TRUE(app.launch({"app", "--flag", "zephyrine://question?id=3"}));
    EXPECT_EQ(d->options.value(UIApplication::launchOptionsURLKey).toUrl(),
              QUrl("zephyrine://question?id=3"));
    EXPECT_EQ(d->calls, QStringList({"launch", "open zephyrine://question?id=3", "active"}));
    EXPECT_EQ(routed.size(), 1);

    d->calls.clear();
    // Losing activation resigns, minimising enters the background, and restoring gives foreground
    // and then active. The later activation, which finds the application active already, adds
    // nothing.
    app.hostActivationChanged(false);
    app.hostMinimisedChanged(true);
    app.hostMinimisedChanged(false);
    app.hostActivationChanged(true);  // already active
    app.terminate();
    EXPECT_EQ(d->calls, QStringList({"resign", "background", "foreground", "active", "terminate"}));

    struct UrlCase {
        const char* url;
        bool answer;
        int opened;
    };
    int opened = 0;
    app.setExternalOpener([&](const QUrl&) {
        ++opened;
        return true;
    });
    // Web URLs go to the external opener and return its answer. The other two schemes return false
    // without reaching the opener.
    const UrlCase cases[] = {{"https://example.org/a", true, 1},
                             {"http://example.org", true, 1},
                             {"weibo://x", false, 0},
                             {"itms-apps://store/id1", false, 0}};
    for (const auto& c : cases) {
        opened = 0;
        EXPECT_EQ(app.openURL(QUrl(c.url)), c.answer) << c.url;
        EXPECT_EQ(opened, c.opened) << c.url;
    }

    app.setApplicationIconBadgeNumber(5);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 5);
    app.setRemoteNotificationDeviceToken(QByteArray::fromHex("0a0b"));
    d->calls.clear();
    // The token call is checked only after the driver settles. The token arrives as the lowercase
    // hex of the bytes set above.
    app.registerForRemoteNotifications();
    driver.settle();
    EXPECT_EQ(d->calls, QStringList({"token 0a0b"}));

    UIPasteboard::generalPasteboard().setString("复制");
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "复制");
    EXPECT_TRUE(UIDevice::currentDevice().systemVersionAtLeast("8.0"));
    // Versions compare number by number, so 10 ranks above 9, whereas a plain string compare would
    // put "10.0" first.
    EXPECT_EQ(UIDevice::compareVersions("10.0", "9.0"), 1);
}

TEST_F(PresentationTest, StatusBarHiddenMovesTheBarUp) {
    auto nav = UINavigationController::create(RecordingController::create("A", log));
    show(nav);
    UIApplication::sharedApplication().setStatusBarHidden(true, false);
    driver.settle();
    // With the status bar hidden the bar sits at the top of the screen; shown again, it starts
    // below the 20-point status bar.
    EXPECT_EQ(nav->navigationBar()->frame().origin.y, 0);
    UIApplication::sharedApplication().setStatusBarHidden(false, true);
    driver.settle();
    EXPECT_EQ(nav->navigationBar()->frame().origin.y, 20);
}

TEST_F(PresentationTest, RendersTheTabShellAndAPushedScreen) {
    const UIColor accent = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
    // These appearance settings are global. SetUp and TearDown reset them so they do not reach
    // other tests.
    UINavigationBar::appearance().backgroundImage = UIImage::imageWithColor(accent.toQColor());
    NSTextAttributes title;
    title.font = UIFont::systemFontOfSize(16);
    title.foregroundColor = UIColor::blackColor();
    UINavigationBar::appearance().titleTextAttributes = title;
    NSTextAttributes itemLook;
    itemLook.font = UIFont::systemFontOfSize(15);
    itemLook.foregroundColor = UIColor::orangeColor();
    UIBarButtonItem::setAppearanceTitleTextAttributes(itemLook, UIControlState::normal);

    auto tab = UITabBarController::create();
    std::vector<std::shared_ptr<UIViewController>> navs;
    const QStringList titles = {"主页君", "精华", "发现", "我的"};
    std::vector<std::shared_ptr<UIViewController>> roots;
    for (const QString& t : titles) {
        auto root = UIViewController::create();
        root->view()->setBackgroundColor(UIColor::whiteColor());
        root->setTitle(t);
        auto nav = UINavigationController::create(root);
        auto item = UITabBarItem::create(t, UIImage::imageWithColor(QColor(60, 60, 60), CGSize(22, 22), 2),
                                         UIImage::imageWithColor(accent.toQColor(), CGSize(22, 22), 2)
                                             .imageWithRenderingMode(UIImageRenderingMode::alwaysOriginal));
        NSTextAttributes normal;
        normal.foregroundColor = UIColor::colorWithRed(139 / 255.0, 132 / 255.0, 126 / 255.0);
        normal.font = UIFont::systemFontOfSize(10);
        item->setTitleTextAttributes(normal, UIControlState::normal);
        NSTextAttributes selected;
        selected.foregroundColor = accent;
        item->setTitleTextAttributes(selected, UIControlState::selected);
        nav->setTabBarItem(item);
        navs.push_back(nav);
        roots.push_back(root);
    }
    tab->setViewControllers(navs);
    show(tab);
    // The bar with a background image is expected to be opaque, so the root view starts below the
    // status bar and the bar: 20 + 44 = 64.
    EXPECT_FALSE(static_cast<UINavigationController*>(navs[0].get())->navigationBar()->isTranslucent());
    EXPECT_EQ(roots[0]->view()->frame().origin.y, 64);
    ASSERT_TRUE(driver.saveScreenshot(renderedDir() + "/tab-shell.png"));

    auto pushed = UIViewController::create();
    pushed->view()->setBackgroundColor(UIColor::colorWithWhite(0.95));
    pushed->setTitle("详情");
    // While this screen is on top the tab bar is hidden, and it shows again once the screen is
    // popped, as the checks below expect.
    pushed->setHidesBottomBarWhenPushed(true);
    auto back = UIButton::create(CGRect(0, 0, 45, 45));
    back->setTitle("‹", UIControlState::normal);
    back->titleLabel()->setFont(UIFont::systemFontOfSize(30));
    back->setTitleColor(UIColor::whiteColor(), UIControlState::normal);
    auto nav0 = std::static_pointer_cast<UINavigationController>(navs[0]);
    // The action holds the navigation controller weakly, so the button, which lives in the
    // controller's bar, does not keep the controller alive in turn.
    std::weak_ptr<UINavigationController> weakNav = nav0;
    back->addAction(
        [weakNav](UIControl&) {
            if (auto n = weakNav.lock()) n->popViewControllerAnimated(true);
        },
        UIControlEvent::touchUpInside);
    back->setAccessibilityLabel("back");
    pushed->navigationItem()->setLeftBarButtonItems(
        {UIBarButtonItem::fixedSpace(-15), UIBarButtonItem::createWithCustomView(back)});
    pushed->navigationItem()->setRightBarButtonItems(
        {UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem::trash),
         UIBarButtonItem::createWithTitle("编辑")});
    nav0->pushViewController(pushed, true);
    // One virtual second lets the push animation finish before the screenshot.
    driver.advance(1);
    EXPECT_TRUE(tab->tabBar()->isHidden());
    ASSERT_TRUE(driver.saveScreenshot(renderedDir() + "/tab-shell-pushed.png"));

    // The driver goes back through the screen's own back item.
    ASSERT_TRUE(driver.goBack());
    EXPECT_EQ(nav0->viewControllers().size(), 1u);
    EXPECT_FALSE(tab->tabBar()->isHidden());
}

TEST_F(PresentationTest, RendersAModalOverTheContextBehindIt) {
    auto tab = UITabBarController::create();
    auto root = UIViewController::create();
    root->view()->setBackgroundColor(UIColor::colorWithRed(0.2, 0.5, 0.9));
    root->setTitle("主页君");
    auto nav = UINavigationController::create(root);
    nav->tabBarItem()->setTitle("主页君");
    tab->setViewControllers({nav});
    show(tab);

    // A dimmed sheet: its upper part lets the shell show through.
    auto sheet = UIViewController::create();
    sheet->view()->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    auto panel = UIView::create(CGRect(0, 367, 375, 300));
    panel->setBackgroundColor(UIColor::whiteColor());
    auto label = UILabel::create(CGRect(20, 20, 335, 30));
    label->setText("在上层显示");
    panel->addSubview(label);
    sheet->view()->addSubview(panel);
    sheet->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    // The sheet holds its delegate weakly, so this local must outlive the presentation.
    auto delegate = std::make_shared<SlideUpDelegate>();  // held weakly by the sheet
    sheet->setTransitioningDelegate(delegate);
    tab->present(sheet, true);
    driver.advance(0.25);
    EXPECT_DOUBLE_EQ(shownY(*sheet->view()), 0);
    ASSERT_EQ(tab->presentedViewController(), sheet);
    EXPECT_FALSE(tab->view()->isHidden());
    EXPECT_EQ(tab->view()->window(), window.get());

    const QImage shot = driver.screenshot();
    ASSERT_FALSE(shot.isNull());
    // The screenshot may be taken at a pixel scale above 1, and `s` converts points into its
    // pixels.
    const qreal s = shot.width() / 375.0;
    // The point (100, 200) lies below the navigation bar. There the root's blue, 0.9 * 255 =
    // 229.5, under 40% black becomes about 0.6 * 229.5 = 138, and red about 31. So blue leads red
    // by more than 40 and stays below 229 - 40 = 189: darkened, not replaced.
    const QColor behind = shot.pixelColor(int(100 * s), int(200 * s));
    // The shell's blue, darkened by the sheet, not replaced by it.
    EXPECT_GT(behind.blue(), behind.red() + 40);
    EXPECT_LT(behind.blue(), int(0.9 * 255) - 40);
    // The point (300, 600) lies in the white panel, which spans y 367 to 667.
    EXPECT_EQ(shot.pixelColor(int(300 * s), int(600 * s)), QColor(Qt::white));
    ASSERT_TRUE(driver.saveScreenshot(renderedDir() + "/modal-over-context.png"));
}

TEST_F(PresentationTest, AModalDismissedWhileSlidingInLeavesThePresenterShown) {
    struct Case {
        const char* label;
        bool animatedDismissal;
    };
    for (const Case& c : {Case{"animated dismissal", true}, Case{"immediate dismissal", false}}) {
        SCOPED_TRACE(c.label);
        auto root = UIViewController::create();
        show(root);
        auto modal = UIViewController::create();
        root->present(modal, true);
        // At 0.05 s the modal is still sliding in when it is dismissed.
        driver.advance(0.05);  // still sliding in
        modal->dismiss(c.animatedDismissal);
        driver.advance(1);
        // Whether or not the dismissal is animated, a second later nothing is presented and the
        // presenter's view shows again.
        EXPECT_FALSE(root->presentedViewController());
        EXPECT_FALSE(root->view()->isHidden());
        // A later full-screen modal still hides it while it covers the screen.
        auto next = UIViewController::create();
        // A full-screen modal still hides the presenter while it covers the screen and shows it
        // again on dismissal, so the cut-short slide left no state behind.
        root->present(next, true);
        driver.advance(1);
        EXPECT_TRUE(root->view()->isHidden());
        next->dismiss(false);
        driver.advance(1);
        EXPECT_FALSE(root->view()->isHidden());
    }
}

// A screen that has left its stack or its presentation presents nothing, as
// on the phone: whatever it showed could never be dismissed, and the window
// would stay covered. A screen tapped while it slides away is such a screen.
TEST_F(PresentationTest, AScreenThatHasLeftPresentsNothing) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<UIViewController>(UINavigationController&)> leave;
    };
    const Case cases[] = {
        {"popped, still sliding away",
         [&](UINavigationController& nav) {
             auto b = RecordingController::create("B", log);
             nav.pushViewController(b, false);
             driver.settle();
             nav.popViewControllerAnimated(true);
             // Half way through the pop transition, b is still sliding away when the case returns
             // it.
             driver.advance(UINavigationController::transitionDuration / 2);
             return std::static_pointer_cast<UIViewController>(b);
         }},
        {"popped to the root, slide over",
         [&](UINavigationController& nav) {
             auto b = RecordingController::create("B", log);
             auto c = RecordingController::create("C", log);
             nav.pushViewController(b, false);
             nav.pushViewController(c, false);
             driver.settle();
             nav.popToRootViewControllerAnimated(true);
             driver.advance(1);
             // b was the middle screen, removed together with c by the pop to the root.
             return std::static_pointer_cast<UIViewController>(b);
         }},
        {"a child of a popped screen",
         [&](UINavigationController& nav) {
             auto b = RecordingController::create("B", log);
             auto child = RecordingController::create("child", log);
             // The child leaves the stack along with its popped parent.
             b->addChildViewController(child);
             nav.pushViewController(b, false);
             driver.settle();
             nav.popViewControllerAnimated(false);
             return std::static_pointer_cast<UIViewController>(child);
         }},
        {"dismissed",
         [&](UINavigationController& nav) {
             auto m = RecordingController::create("M", log);
             nav.present(m, false);
             m->dismiss(false);
             driver.settle();
             return std::static_pointer_cast<UIViewController>(m);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto nav = UINavigationController::create(RecordingController::create("A", log));
        show(nav);
        auto gone = c.leave(*nav);
        // The views are counted after leaving, so any view that the refused presentation laid over
        // the window would show up as one more.
        const auto windowViews = window->subviews().size();
        bool done = false;
        // The presentation is animated and has a completion; after the clock has run, that
        // completion must still not have been called.
        gone->present(RecordingController::create("X", log), true, [&] { done = true; });
        driver.advance(1);
        EXPECT_EQ(gone->presentedViewController(), nullptr);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        EXPECT_EQ(window->subviews().size(), windowViews) << "nothing laid over the window";
        EXPECT_FALSE(done);
        // Back on a stack, it presents again.
        auto again = RecordingController::create("again", log);
        nav->pushViewController(again, false);
        driver.settle();
        // A screen back on a stack presents again, and the presentation is recorded on the
        // navigation controller. It is then dismissed so the next case starts with nothing
        // presented.
        again->present(RecordingController::create("Y", log), false);
        EXPECT_NE(nav->presentedViewController(), nullptr);
        again->dismiss(false);
        driver.settle();
    }
}
