/*
 * Tests for the role popup: that it can be created by name and is styled as loaded, that each way
 * out (cancel, confirm, a tap on the cover) runs just its own block and takes the alert off the
 * screen, and that every showing puts up a new cover. Before each test the fixture builds a window
 * whose root screen is white. On teardown it drops that root. showAlert wires the cancel, confirm
 * and dismiss blocks to append their names to ran, so a test checks which blocks fired by
 * comparing ran with a list of names. VirtualTime and UIDriver supply taps, typing and the clock,
 * so a timed toast can be checked by advancing time.
 */
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/QuestionRegistration.h"
#include "question/popups/RoleAlertView.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/TipLabel.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

// The toasts on the window now.
QStringList roleAlertToasts(const UIWindow& window) {
    // Only the window's direct subviews are scanned, so a TipLabel placed deeper in the tree is
    // not listed.
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class RoleAlertViewTest : public ::testing::Test {
protected:
    // The main screen is reset so that a size left by an earlier test cannot leak in, and the
    // question types are registered so that TypeRegistry can build RoleAlertView by name.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerQuestionTypes();
        window = UIWindow::create();
        screen = UIViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(UIColor::whiteColor());
        // Settling here lets the window finish its first layout, so the first tap of a test hits
        // views that are already in place.
        driver.settle();
    }
    // Clearing the root releases the screen, along with anything an alert left in it.
    void TearDown() override { window->setRootViewController(nullptr); }

    // The blocks capture this, so they write into ran of the running test; the alert is settled
    // before it is returned, so taps find it in place.
    std::shared_ptr<RoleAlertView> showAlert() {
        auto alert = RoleAlertView::roleAlertView();
        alert->setCancelBlock([this] { ran << "cancel"; });
        alert->setConfirmBlock([this] { ran << "confirm"; });
        alert->setDimissBlock([this] { ran << "dismiss"; });
        alert->showInView(*screen->view());
        driver.settle();
        return alert;
    }

public:
    // Members are destroyed in reverse order, so the window and screen go before the clock and the
    // sandbox they may rely on.
    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    UIDriver driver;
    QStringList ran;
};

}  // namespace

TEST_F(RoleAlertViewTest, LoadsStyledFromItsResourceAndByName) {
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleAlertView>(
        TypeRegistry::create<UIView>(QStringLiteral("RoleAlertView"))));
    auto alert = RoleAlertView::roleAlertView();
    ASSERT_TRUE(alert->roleIcon() && alert->contenTextFiled() && alert->cancelButton() &&
                alert->confirmButton());
    EXPECT_EQ(alert->roleIcon()->backgroundColor(), UIColor::whiteColor());
    EXPECT_DOUBLE_EQ(alert->roleIcon()->layer()->cornerRadius(), 30);
    for (auto* button : {alert->cancelButton(), alert->confirmButton()}) {
        EXPECT_DOUBLE_EQ(button->layer()->borderWidth(), 1);
        EXPECT_EQ(button->layer()->borderColor(), UIColor::lightGrayColor());
    }
}

TEST_F(RoleAlertViewTest, EachWayOutRunsOnlyItsBlock) {
    const struct {
        const char* name;
        QString typed;
        std::function<void(RoleAlertViewTest&, RoleAlertView&)> act;
        QStringList expected;
        // stays is whether the alert is expected to still have a superview after the action.
        bool stays;
    } cases[] = {
        {"cancel",
         QString(),
         [](auto& t, auto& a) { t.driver.tapView(*a.cancelButton()); },
         {"cancel"},
         false},
        {"confirm with a name",
         QStringLiteral("路飞"),
         [](auto& t, auto& a) { t.driver.tapView(*a.confirmButton()); },
         {"confirm"},
         false},
        {"confirm with nothing typed",
         QString(),
         [](auto& t, auto& a) { t.driver.tapView(*a.confirmButton()); },
         {},
         true},
        {"a tap on the cover",
         QStringLiteral("路飞"),
         [](auto& t, auto&) { t.driver.tapPoint(CGPoint(20, 40)); },
         {"dismiss"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves every case, so ran is emptied and a fresh alert is shown for each
        // case.
        ran.clear();
        auto alert = showAlert();
        // A case with a name taps the field, types, ends editing and lets half a second pass, and
        // only then acts.
        if (!c.typed.isEmpty()) {
            driver.tapView(*alert->contenTextFiled());
            ASSERT_TRUE(driver.typeText(c.typed));
            screen->view()->endEditing(true);
            driver.advance(0.5);
        }
        c.act(*this, *alert);
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(bool(alert->superview()), c.stays);
        // Confirming with nothing typed keeps the alert and shows a toast that is gone one second
        // later; cancelClick then removes the alert, so the empty-screen check below holds for
        // this case too.
        if (c.stays) {
            EXPECT_TRUE(roleAlertToasts(*window).contains(QStringLiteral("请先输入角色")));
            driver.advance(1.0);
            EXPECT_FALSE(roleAlertToasts(*window).contains(QStringLiteral("请先输入角色")));
            alert->cancelClick();
        }
        // Nothing of the alert is left on the screen.
        EXPECT_EQ(screen->view()->subviews().size(), 0u);
    }
}

TEST_F(RoleAlertViewTest, EachShowingHasAFreshCover) {
    auto alert = RoleAlertView::roleAlertView();
    int dismissed = 0;
    alert->setDimissBlock([&] { ++dismissed; });
    alert->showInView(*screen->view());
    driver.settle();
    auto first = alert->converView();
    // The cover is expected to fill the screen view exactly, with the alert centred on it.
    EXPECT_EQ(first->frame(), screen->view()->bounds());
    EXPECT_EQ(alert->center(), CGPoint(screen->view()->bounds().midX(), screen->view()->bounds().midY()));
    EXPECT_EQ(alert->backgroundColor(), UIColor::whiteColor());
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QStringLiteral("role_alert_view.png"))));
    const QImage shot = driver.screenshot();
    // Points are scaled to pixels by the screenshot's ratio; at a ratio of 2, the point (10, 40)
    // is read at pixel (20, 80).
    const qreal s = shot.devicePixelRatio();
    // The cover dims the screen; the alert stays white.
    EXPECT_LT(shot.pixelColor(int(10 * s), int(40 * s)).red(), 230);
    EXPECT_EQ(shot.pixelColor(int((alert->frame().minX() + 5) * s), int(alert->frame().midY() * s)),
              QColor(Qt::white));
    // The point (10, 40) lies on the cover and not on the alert, so the tap dismisses the alert
    // and takes the first cover away.
    driver.tapPoint(CGPoint(10, 40));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(first->superview());
    alert->showInView(*screen->view());
    driver.settle();
    // The second showing is expected to build a new cover object rather than reuse the one that
    // was removed.
    EXPECT_NE(alert->converView(), first);
    driver.tapPoint(CGPoint(10, 40));
    EXPECT_EQ(dismissed, 2);
    EXPECT_FALSE(alert->superview());
}
