/*
 * Checks SegmentedContainerViewController, a screen that holds several child screens under one
 * segmented switch and puts the child for the chosen segment in front. The test screen adds its
 * three children in one order but maps segments to them in another. That lets the tests show that
 * loading follows the adding order while the switch follows childForSegment. Each child writes its
 * loads and appearances into the screen's shared log, so the tests can prove that switching
 * segments only reorders the children. The fixture shows the screen once in SetUp, and every test
 * starts from that opened state.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/Palette.h"
#include "widgets/screens/SegmentedContainerViewController.h"

#include <gtest/gtest.h>

namespace {

// A child that writes its loads and appearances into a shared log.
class SegmentChildDouble : public BaseViewController {
public:
    // log must outlive the child. Here it is the owning screen's log member.
    static std::shared_ptr<SegmentChildDouble> create(QString name, QStringList* log) {
        auto child = std::shared_ptr<SegmentChildDouble>(new SegmentChildDouble());
        child->name_ = std::move(name);
        child->log_ = log;
        return child;
    }
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        // The child sets its own title, so a test can check that only the container's title
        // reaches the navigation bar.
        setTitle(name_ + QStringLiteral(" own title"));
        view()->setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
        auto label = UILabel::create(CGRect(20, 20, 200, 30));
        label->setText(name_);
        view()->addSubview(label);
        *log_ << QStringLiteral("load ") + name_;
    }
    // Logging appearances lets a test check that switching segments sends no further appearance
    // calls.
    void viewWillAppear(bool animated) override {
        BaseViewController::viewWillAppear(animated);
        *log_ << QStringLiteral("appear ") + name_;
    }

private:
    SegmentChildDouble() = default;
    QString name_;
    QStringList* log_ = nullptr;
};

// Children added in the order c, a, b; segments show a, b, c.
class ThreeSegmentsScreen : public SegmentedContainerViewController {
public:
    static std::shared_ptr<ThreeSegmentsScreen> create() {
        return std::shared_ptr<ThreeSegmentsScreen>(new ThreeSegmentsScreen());
    }
    QStringList log;
    // log is declared before the children, so it already exists when they are made with its
    // address.
    std::shared_ptr<SegmentChildDouble> a = SegmentChildDouble::create(QStringLiteral("A"), &log);
    std::shared_ptr<SegmentChildDouble> b = SegmentChildDouble::create(QStringLiteral("B"), &log);
    std::shared_ptr<SegmentChildDouble> c = SegmentChildDouble::create(QStringLiteral("C"), &log);

protected:
    QString containerTitle() const override { return QStringLiteral("三 页"); }
    QStringList segmentTitles() const override {
        return {QStringLiteral("甲页"), QStringLiteral("乙页"), QStringLiteral("丙页")};
    }
    std::vector<std::shared_ptr<UIViewController>> childrenInAddingOrder() override { return {c, a, b}; }
    // Any index without a child gives nullptr, which the container treats as "leave the front as
    // it is".
    std::shared_ptr<UIViewController> childForSegment(int index) override {
        switch (index) {
            case 0:
                return a;
            case 1:
                return b;
            case 2:
                return c;
            default:
                return nullptr;
        }
    }

private:
    ThreeSegmentsScreen() = default;
};

class SegmentedContainerTest : public ::testing::Test {
protected:
    BarLookGuard barLook;  // the look this fixture changes goes back when it ends
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UINavigationBar::resetAppearance();
        window = UIWindow::create();
        nav = UINavigationController::create();
        nav->navigationBar()->setTranslucent(false);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // The screen is pushed once here, so every test starts with it loaded and the first
        // segment shown.
        nav->setViewControllers({screen}, false);
        driver.settle();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        Settings::reset();
    }
    // Counts valueChanged events from the switch for the switching test.
    int valueChanges = 0;

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> nav;
    UIDriver driver;
    std::shared_ptr<ThreeSegmentsScreen> screen = ThreeSegmentsScreen::create();
};

}  // namespace

TEST_F(SegmentedContainerTest, OpeningLoadsEveryChildInAddingOrderAndShowsTheFirstSegment) {
    const QStringList loads = screen->log.filter(QStringLiteral("load "));
    // Loads follow childrenInAddingOrder (C, A, B), not the segment order.
    EXPECT_EQ(loads, (QStringList{"load C", "load A", "load B"}));
    EXPECT_EQ(screen->childViewControllers().size(), 3u);
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(screen->frontChild(), screen->a);
    // Every child is told it appears.
    for (const QString name : {"A", "B", "C"})
        EXPECT_TRUE(screen->log.contains(QStringLiteral("appear ") + name));

    // The switch and the children's shared rectangle.
    const CGFloat width = UIScreen::mainScreen().bounds().width();
    const CGRect bounds = screen->view()->bounds();
    EXPECT_EQ(screen->segmentedControl()->frame(), CGRect(10, 10, width - 20, 25));
    for (const auto& child : {screen->a, screen->b, screen->c})
        EXPECT_EQ(child->view()->frame(), CGRect(0, 45, bounds.width(), bounds.height() - 45));

    // Only the container's own title is on view.
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_TRUE(driver.findView(QStringLiteral("三 页")));
    // The children's own titles never reach the navigation bar.
    EXPECT_FALSE(driver.findView(QStringLiteral("A own title")));
}

TEST_F(SegmentedContainerTest, SwitchingOnlyReordersAndTheSelectedSegmentSendsNothing) {
    screen->segmentedControl()->addTarget(
        screen, [this](UIControl&) { ++valueChanges; }, UIControlEvents(UIControlEvent::valueChanged));
    const int before = screen->log.size();
    struct Step {
        QString tap;
        std::shared_ptr<SegmentChildDouble> front;
        int changes;
    };
    // Tapping the segment that is already selected ("丙页" twice) leaves the count at 1: only a real
    // change sends valueChanged.
    const std::vector<Step> steps{{QStringLiteral("丙页"), screen->c, 1},
                                  {QStringLiteral("丙页"), screen->c, 1},
                                  {QStringLiteral("乙页"), screen->b, 2},
                                  {QStringLiteral("甲页"), screen->a, 3}};
    for (const auto& step : steps) {
        ASSERT_TRUE(driver.tap(step.tap));
        driver.settle();
        EXPECT_EQ(screen->frontChild(), step.front) << step.tap.toStdString();
        EXPECT_EQ(valueChanges, step.changes) << step.tap.toStdString();
        // The chosen child's label must actually be visible, not merely first among the children.
        EXPECT_TRUE(driver.isVisible(*driver.findView(step.front == screen->a   ? QStringLiteral("A")
                                                      : step.front == screen->b ? QStringLiteral("B")
                                                                                : QStringLiteral("C"))));
    }
    // No child loaded again or was told anything on switching.
    EXPECT_EQ(screen->log.size(), before);

    // An index no child answers leaves the front as it was.
    screen->segmentedControl()->setSelectedSegmentIndex(UISegmentedControl::noSegment);
    // The action is called directly, because setting the index in code sends no event of its own.
    screen->didClicksegmentedControlAction(*screen->segmentedControl());
    EXPECT_EQ(screen->frontChild(), screen->a);
}

TEST_F(SegmentedContainerTest, TheSwitchIsRedWithWhiteSelectedText) {
    ASSERT_TRUE(driver.tap(QStringLiteral("乙页")));
    driver.settle();
    // The window is rendered at scale 2, so each point is multiplied by 2 to get pixel
    // coordinates.
    const QImage image = view_snapshot::render(*window, 2);
    saveTestImage(image, "segmented_container.png");
    auto control = screen->segmentedControl();
    const CGRect second = control->convertRectToView(control->segmentRect(1), window.get());
    const CGRect first = control->convertRectToView(control->segmentRect(0), window.get());
    // The selected segment is filled red; the others are white.
    const QColor selectedFill = image.pixelColor(int((second.minX() + 4) * 2), int((second.minY() + 4) * 2));
    const QColor otherFill = image.pixelColor(int((first.minX() + 4) * 2), int((first.minY() + 4) * 2));
    EXPECT_EQ(selectedFill, palette::accent().toQColor());
    EXPECT_EQ(otherFill, QColor(Qt::white));
    const NSTextAttributes normal = control->titleTextAttributes(UIControlState::normal);
    const NSTextAttributes selected = control->titleTextAttributes(UIControlState::selected);
    EXPECT_EQ(normal.foregroundColor, palette::accent());
    EXPECT_EQ(selected.foregroundColor, UIColor::whiteColor());
    EXPECT_EQ(normal.font->pointSize(), 16);
    EXPECT_EQ(selected.font->pointSize(), 16);
}
