/*
 * Drives the shell's older screens through a key window: the test screen's alert panel, slider and
 * red toast, its control selection and database, the launch and guide screens, a bordered title
 * box, and a hit-testing view that reports to a delegate. Each test starts from a reset screen and
 * application, with the shell types, the answer nib and the slider type registered, and a fresh
 * key window. The screen under test is pushed onto a navigation stack already in that window, so
 * its views have somewhere to be drawn. The alert is found by walking the window's view tree, and
 * pixels are read from the driver's screenshots.
 */
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "roles/views/SliderView.h"
#include "shell/MemoryWarningTest.h"
#include "shell/ShellRegistration.h"
#include "shell/bases/CustomBaseView.h"
#include "shell/bases/CustomBaseViewDelagate.h"
#include "shell/contracts/SliderScreen.h"
#include "shell/earlier/FirstGuideViewController.h"
#include "shell/earlier/LaunchViewController.h"
#include "shell/earlier/TestView.h"
#include "shell/earlier/TestViewController.h"
#include "space/views/AnswerMeOptionView.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/FDAlertView.h"
#include "widgets/ViewToast.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

class ShellTestScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerShellTypes();
        // Only the two resources the screen makes by name, as the space and
        // roles folders register them: their whole registrations would fill
        // the tab roots other shell tests expect empty.
        UINib::registerNib(AnswerMeOptionView::nibName(), &AnswerMeOptionView::makeNibViews);
        // UIView is registered only when it is absent, so a run where another suite already added
        // it keeps that registration.
        if (!TypeRegistry::contains(QStringLiteral("UIView")))
            registerType<UIView, UIView>("UIView", "UIView");
        // The slider is registered under the contract's type name, so a lookup by that name builds
        // a SliderView, which the first test casts to SliderScreen.
        registerType<SliderView, UIView>(SliderScreen::typeName().toLatin1().constData(), "UIView");
        window = UIWindow::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        // Puts back the real nib factory, which WithoutThePanelOnlyTheToastShows replaces with one
        // that makes no views; without this the tests after it would find no panel.
        UINib::registerNib(AnswerMeOptionView::nibName(), &AnswerMeOptionView::makeNibViews);
    }
    // The first settle lets the window take the stack and the second lets the unanimated push land
    // before the screen is returned.
    std::shared_ptr<TestViewController> open() {
        auto screen = TypeRegistry::create<TestViewController>(QStringLiteral("TestViewController"));
        // Pushed onto a stack already on screen, so the panel has a window to lie in.
        auto nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
        nav->pushViewController(screen, false);
        driver.settle();
        return screen;
    }
    // Searches depth first in subview order: each child is checked, then its own subviews, before
    // later siblings, so the first alert met wins. Returns nullptr when the tree holds no alert.
    static std::shared_ptr<FDAlertView> alertIn(const UIView& view) {
        for (const auto& sub : view.subviews()) {
            if (auto alert = std::dynamic_pointer_cast<FDAlertView>(sub)) return alert;
            if (auto found = alertIn(*sub)) return found;
        }
        return nullptr;
    }
    std::shared_ptr<FDAlertView> shownAlert() const { return alertIn(*window); }

    // Members are destroyed in reverse order, so the driver and the window go before the virtual
    // clock and the sandbox.
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

}  // namespace

TEST_F(ShellTestScreenTest, ShowsThePanelAndATouchShowsTheRedToast) {
    auto screen = open();
    ASSERT_TRUE(screen);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(std::dynamic_pointer_cast<AnswerMeOptionView>(alert->contentView()));
    auto* slider = dynamic_cast<SliderScreen*>(screen->sliview().get());
    ASSERT_TRUE(slider);
    slider->setValue(1);

    screen->touchesBegan({}, nullptr);
    driver.settle();
    UIView* tip = UIWindow::keyLayoutContainerView()->viewWithTag(ViewToast::tipViewTag);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->frame().size, CGSize(100, 40));
    EXPECT_EQ(tip->backgroundColor(), UIColor::redColor());
    EXPECT_TRUE(driver.finishAnimations());

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("test-screen-panel-and-toast.png"));
    // Frames are in points; multiplying by the device pixel ratio gives the pixel to sample.
    const qreal s = shot.devicePixelRatio();
    const CGRect tipFrame = tip->frame();
    EXPECT_EQ(shot.pixelColor(int((tipFrame.midX()) * s), int(tipFrame.midY() * s)), QColor(Qt::red));
    // Light grey (2/3 white) under the backdrop's 10 % black.
    const QColor dimmed = shot.pixelColor(int(5 * s), int(660 * s));
    // 153 = 255 × 2/3 × 0.9, that is the grey's 170 darkened by the backdrop's 10 % black; the
    // tolerance of 3 allows for rounding.
    EXPECT_NEAR(dimmed.red(), 153, 3);
    const CGRect panel = alert->contentView()->frame();
    EXPECT_EQ(shot.pixelColor(int((panel.minX() + 4) * s), int((panel.minY() + 4) * s)), QColor(Qt::white));

    // The toast goes after its 2 s and its 1 s fade; the panel stays.
    driver.advance(3.1);
    EXPECT_FALSE(UIWindow::keyLayoutContainerView()->viewWithTag(ViewToast::tipViewTag));
    EXPECT_TRUE(shownAlert());
}

TEST_F(ShellTestScreenTest, WithoutThePanelOnlyTheToastShows) {
    // The nib factory returns no views, so the screen has no panel to put in an alert; TearDown
    // restores the real factory.
    UINib::registerNib(AnswerMeOptionView::nibName(), [] { return std::vector<std::shared_ptr<UIView>>{}; });
    auto screen = open();
    EXPECT_FALSE(shownAlert());
    screen->touchesBegan({}, nullptr);
    driver.settle();
    EXPECT_TRUE(UIWindow::keyLayoutContainerView()->viewWithTag(ViewToast::tipViewTag));
}

TEST_F(ShellTestScreenTest, SelectedCountSelectsTheFirstControlsAndNeverMore) {
    auto screen = open();
    auto container = screen->imageContainerView();
    for (int i = 0; i < 3; ++i) container->addSubview(UIControl::create());
    struct Case {
        qint64 n;
        std::vector<bool> selected;
    };
    // Counts at or below zero select nothing, and counts above the three controls stop at three,
    // so 99 selects all of them.
    const std::vector<Case> cases = {{0, {false, false, false}},
                                     {-4, {false, false, false}},
                                     {2, {true, true, false}},
                                     {3, {true, true, true}},
                                     {99, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Every control is cleared first, so each case sees only what selectedCount sets and not
        // what the case before it left.
        for (const auto& v : container->subviews()) static_cast<UIControl&>(*v).setSelected(false);
        screen->selectedCount(c.n);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<UIControl&>(*container->subviews()[i]).isSelected(), c.selected[i]);
    }
    // The role database opens on first read and stays.
    SqliteDatabase* db = screen->database();
    EXPECT_TRUE(db);
    EXPECT_EQ(screen->database(), db);
}

TEST_F(ShellTestScreenTest, TheOtherPiecesAreMadeByNameAndDoWhatLittleTheyDo) {
    for (const char* name :
         {"LaunchViewController", "FirstGuideViewController", "TestViewController", "MLNavigationController"})
        EXPECT_TRUE(TypeRegistry::create<UIViewController>(QString::fromLatin1(name))) << name;

    auto guide = FirstGuideViewController::create();
    guide->loadViewIfNeeded();
    ASSERT_TRUE(guide->barCoverView());
    EXPECT_EQ(guide->barCoverView()->frame(), CGRect(0, 0, 375, 64));
    EXPECT_DOUBLE_EQ(guide->barCoverView()->alpha(), 0.3);
    EXPECT_FALSE(guide->barCoverView()->superview());

    auto launch = LaunchViewController::create();
    EXPECT_TRUE(launch->view()->subviews().empty());
    EXPECT_EQ(MemoryWarningTest::shareInstance(), MemoryWarningTest::shareInstance());

    auto box = TestView::create(CGRect(0, 0, 120, 60));
    // The title holds a line break; the label's numberOfLines of 0 lets it show both lines.
    box->setTilte(QStringLiteral("两行\n标题"));
    box->setCornerRadius(8);
    box->setBcolor(UIColor::blueColor());
    box->setBwidth(2);
    box->layoutIfNeeded();
    EXPECT_EQ(box->tilteLabel()->frame(), box->bounds());
    EXPECT_EQ(box->tilteLabel()->text(), QStringLiteral("两行\n标题"));
    EXPECT_EQ(box->tilteLabel()->textColor(), UIColor::redColor());
    EXPECT_EQ(box->tilteLabel()->numberOfLines(), 0);
    EXPECT_DOUBLE_EQ(box->layer()->cornerRadius(), 8);
    EXPECT_TRUE(box->layer()->masksToBounds());
    EXPECT_EQ(box->layer()->borderColor(), UIColor::blueColor());
    EXPECT_DOUBLE_EQ(box->layer()->borderWidth(), 2);
}

namespace {
// Counts how often the view reports a hit test; the view passed in is not read.
class CustomBaseHitCounter : public CustomBaseViewDelagate {
public:
    void viewHitTest(CustomBaseView&) override { ++hits; }
    int hits = 0;
};
}  // namespace

TEST_F(ShellTestScreenTest, ACustomBaseViewTellsItsDelegateAndAnswersAsAPlainView) {
    auto view = CustomBaseView::create(CGRect(0, 0, 100, 100));
    auto child = UIView::create(CGRect(10, 10, 20, 20));
    view->addSubview(child);
    // With no delegate set, the view still returns the deepest subview under the point, as a plain
    // UIView does.
    EXPECT_EQ(view->hitTest(CGPoint(15, 15), nullptr), child);  // no delegate: nothing to tell
    {
        auto counter = std::make_shared<CustomBaseHitCounter>();
        view->setDelegate(counter);
        EXPECT_EQ(view->hitTest(CGPoint(15, 15), nullptr), child);
        EXPECT_EQ(view->hitTest(CGPoint(60, 60), nullptr), view);
        EXPECT_EQ(view->hitTest(CGPoint(160, 60), nullptr), nullptr);
        // Three calls, three hits: (160, 60) lies outside the 100×100 bounds and gives nullptr,
        // yet the delegate is still told, so it hears of misses as well as hits.
        EXPECT_EQ(counter->hits, 3);
    }
    EXPECT_EQ(view->hitTest(CGPoint(60, 60), nullptr), view);  // the delegate is gone, held weakly
}
