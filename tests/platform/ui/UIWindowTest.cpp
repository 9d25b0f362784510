/*
 * Tests the window side of the UI on virtual time. Changes to views inside a window are gathered
 * into one display pass that lays out and then repaints. A WindowHost turns desktop mouse events
 * into touches for the topmost window under the pointer and draws the windows. Work queued with
 * afterNextFrame waits for a drawn frame or for a fallback timer. Each test declares VirtualTime
 * first and drives the passes and timers with runUntilIdle and advance.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {
// Counts its calls to layoutSubviews and does nothing else, so a test can tell how many layout
// passes reached it.
class CountingLayout : public UIView {
public:
    static std::shared_ptr<CountingLayout> create(const CGRect& f) {
        return std::shared_ptr<CountingLayout>(new CountingLayout(f));
    }
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;

protected:
    using UIView::UIView;
};
}  // namespace

TEST(UIWindowDisplay, OnePassPerTurnLaysOutThenRepaints) {
    VirtualTime time;
    auto window = UIWindow::create();
    auto view = CountingLayout::create(CGRect(0, 0, 100, 100));
    window->addSubview(view);
    int displays = 0;
    window->displayed.connect([&] { ++displays; });
    window->makeKeyAndVisible();
    VirtualTime::runUntilIdle();
    // Showing the window queues one pass, which lays out its views once and emits displayed once.
    EXPECT_EQ(displays, 1);
    EXPECT_EQ(view->layouts, 1);

    // Three changes in one turn: a new colour, a layout request and a new alpha.
    view->setBackgroundColor(UIColor::redColor());
    view->setNeedsLayout();
    view->setAlpha(0.5);
    VirtualTime::runUntilIdle();
    EXPECT_EQ(displays, 2);  // coalesced into one pass
    EXPECT_EQ(view->layouts, 2);

    view->setBackgroundColor(UIColor::redColor());  // unchanged: nothing to do
    view->setAlpha(0.5);
    VirtualTime::runUntilIdle();
    EXPECT_EQ(displays, 2);

    // Views outside any window never ask for a pass.
    auto loose = UIView::create();
    loose->setBackgroundColor(UIColor::blueColor());
    // The loose view has no window, so its change leaves the window's pass flag unset.
    EXPECT_FALSE(window->needsDisplayPass());
}

TEST(UIWindowDisplay, HostTurnsTheMouseIntoOneTouchAndDrawsTheWindow) {
    VirtualTime time;
    auto window = UIWindow::create();
    window->setBackgroundColor(UIColor::whiteColor());
    auto control = UIControl::create(CGRect(50, 50, 100, 60));
    control->setBackgroundColor(UIColor::greenColor());
    window->addSubview(control);
    window->makeKeyAndVisible();
    int taps = 0;
    control->addAction([&](UIControl&) { ++taps; }, UIControlEvent::touchUpInside);

    WindowHost host(window);
    EXPECT_EQ(host.size(), QSize(375, 667));
    const QPointF p(100, 80);
    QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &press);
    // A press alone only highlights the control; the tap action fires on the release inside it.
    EXPECT_TRUE(control->isHighlighted());
    QMouseEvent release(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &release);
    EXPECT_EQ(taps, 1);

    UIDriver driver(window);
    const QImage shot = driver.screenshot();
    // The host is sized in points while the driver's screenshot is twice that in pixels, so the
    // point (100, 80), inside the control's 50..150 by 50..110, is pixel (200, 160) in the shot.
    ASSERT_EQ(shot.size(), QSize(750, 1334));
    EXPECT_EQ(shot.pixelColor(200, 160), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(255, 255, 255));
}

TEST(UIWindowDisplay, HostDrawsAndTouchesAWindowShownAboveItsOwn) {
    VirtualTime time;
    auto window = UIWindow::create();
    window->setBackgroundColor(UIColor::whiteColor());
    auto below = UIControl::create(CGRect(0, 0, 375, 667));
    window->addSubview(below);
    window->makeKeyAndVisible();
    int belowTaps = 0;
    below->addAction([&](UIControl&) { ++belowTaps; }, UIControlEvent::touchUpInside);

    // An alert-like window: a box over the middle of the screen.
    auto alert = UIWindow::create(CGRect(50, 200, 200, 100));
    // Level 2000 puts the alert above the key window for both touches and drawing.
    alert->setWindowLevel(2000);
    auto button = UIControl::create(CGRect(0, 0, 200, 100));
    button->setBackgroundColor(UIColor::blueColor());
    alert->addSubview(button);
    alert->makeKeyAndVisible();
    int alertTaps = 0;
    button->addAction([&](UIControl&) { ++alertTaps; }, UIControlEvent::touchUpInside);
    VirtualTime::runUntilIdle();

    // The host is built for the lower window, yet it reaches the alert too. A tap at (100, 250)
    // falls in the alert's 50..250 by 200..300 and goes to its button; a tap at (100, 500) falls
    // outside it and reaches the full-screen control below.
    WindowHost host(window);
    auto tap = [&](QPointF p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &release);
    };
    tap(QPointF(100, 250));
    EXPECT_EQ(alertTaps, 1);
    EXPECT_EQ(belowTaps, 0);
    tap(QPointF(100, 500));
    EXPECT_EQ(belowTaps, 1);

    QImage drawn(host.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&drawn);
    host.paintScene(painter);
    painter.end();
    EXPECT_EQ(drawn.pixelColor(100, 250), QColor(0, 0, 255));
    EXPECT_EQ(drawn.pixelColor(100, 500), QColor(255, 255, 255));
}

// Work that the first frame does not need waits for it, never inside it.
TEST(UIWindowDisplay, AfterNextFrameRunsOnceOnTheTurnAfterTheFrameOrAtItsFallback) {
    VirtualTime time;
    auto window = UIWindow::create(CGRect(0, 0, 40, 40));
    QString runs;
    UIWindow::afterNextFrame([&] { runs += 'a'; });
    // A display pass alone, with no image drawn, does not count as a frame.
    UIWindow::displayPass();
    VirtualTime::runUntilIdle();
    EXPECT_EQ(runs, "") << "laid out but not drawn";
    // renderImage counts as the frame, but the block runs on a later turn, not inside the call.
    window->renderImage(1);
    EXPECT_EQ(runs, "") << "not inside the drawing";
    VirtualTime::runUntilIdle();
    EXPECT_EQ(runs, "a");
    window->renderImage(1);
    // Advancing 2 seconds lets the fallback timer fire as well; the block has already run and does
    // not run again.
    VirtualTime::advance(2);
    EXPECT_EQ(runs, "a") << "once, though the fallback comes too";

    // Nothing drawn: the fallback runs it.
    UIWindow::afterNextFrame([&] { runs += 'b'; }, 0.5);
    VirtualTime::advance(0.4);
    EXPECT_EQ(runs, "a");
    VirtualTime::advance(0.1);
    EXPECT_EQ(runs, "ab");

    // The driver stands for the screen: its settled pass is a frame.
    UIWindow::afterNextFrame([&] { runs += 'c'; });
    UIDriver driver(window);
    // Settling the driver draws a frame, and by the end of the second settle the block has run.
    driver.settle();
    driver.settle();
    EXPECT_EQ(runs, "abc");
}
