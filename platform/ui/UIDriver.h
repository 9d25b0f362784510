#pragma once
#include "platform/geometry/CGRect.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class QDateTime;
class QImage;
class UIDatePicker;
class UIPickerView;
class UIView;
class UIWindow;

// Drives the UI for tests through the same path as real input: touches go
// into UIWindow::sendTouch, time moves on the virtual clock (VirtualTime must
// be active) and each step ends with the run loop idle and a display pass.
//
// Views are found by text: UIView::driverText() (label text, current button
// title, field text) or the accessibility label, among views that are visible
// (no hidden ancestor, not faded out, on screen) and hittable (a touch at
// their visible centre reaches them, a view inside them or a container that
// handles touches for them; nothing is while the application takes no
// touches, as while a screen slides in or out).
class UIDriver {
public:
    // Null: the key window at each call.
    explicit UIDriver(std::shared_ptr<UIWindow> window = nullptr);

    UIWindow* window() const;

    // ---- Finding.
    std::shared_ptr<UIView> findView(const QString& text) const;  // the topmost match
    std::vector<std::shared_ptr<UIView>> findViews(const QString& text) const;
    bool isVisible(const UIView& view) const;
    bool isHittable(const UIView& view) const;
    // Texts of visible views, in drawing order (back to front).
    QStringList visibleTexts() const;
    // The visible centre of a view in window coordinates.
    CGPoint centerOf(const UIView& view) const;

    // ---- Touches. Each returns after the run loop is idle again. They go in
    // as given: while the application takes no touches (a screen slides in
    // or out) the window refuses them, as it refuses a person's.
    bool tap(const QString& text);  // false when no such view
    void tapView(const UIView& view);
    void tapPoint(CGPoint windowPoint);
    bool longPress(const QString& text, double seconds);
    void longPressPoint(CGPoint windowPoint, double seconds);
    struct TimedPoint {
        CGPoint point;
        double time;  // seconds after the first point
    };
    // Down at the first point, moves through the rest at their times, up at the last.
    void drag(const std::vector<TimedPoint>& path);
    // A quick straight stroke in 6 steps.
    void swipe(CGPoint from, CGPoint to, double duration = 0.15);

    // The desktop wheel at a window point, routed as the real window routes
    // it (UIScrollView::routeWheel): `delta` in points, positive where
    // content scrolls forward (down, right); a mouse's notch is
    // WindowHost::wheelNotch. False when nothing under the point took it.
    bool wheel(CGPoint windowPoint, CGPoint delta);

    // ---- Screens.
    // Taps the back control of the navigation stack on top: the default back
    // button, else the first left bar item. False when there is none.
    bool goBack();
    // A rightward pan across the screen, as the pan-to-go-back gesture wants,
    // then waits for the slide to end.
    void swipeBack();
    // Memory warning to the application delegate and every screen.
    void simulateMemoryWarning();
    // Opens a URL into the app, as another app would.
    bool openURL(const QString& url);

    // ---- Keys: to the first responder, through its own checks (the
    // delegate), as the keyboard would send them. False when the first
    // responder takes no text.
    // Character by character (a surrogate pair is one); "\n" presses return.
    bool typeText(const QString& text);
    bool pressReturn();
    bool pressDelete(int times = 1);
    // An input method: the preedit shown at the caret, then its commit as one
    // edit (the preedit goes).
    bool setMarkedText(const QString& preedit);
    bool commitText(const QString& text);

    // ---- Pickers: a user's choice, with the picker's own callbacks. False
    // when out of range or invalid.
    bool selectPickerRow(UIPickerView& picker, int row, int component = 0);
    bool setDate(UIDatePicker& picker, const QDateTime& date);

    // ---- Time: moves the clock, runs until idle, then a display pass. The
    // driver stands for the screen: that pass's frame counts as drawn
    // (UIWindow::frameDrawn) without making its pixels.
    void advance(double seconds);
    void settle();  // the same without moving time
    // Moves the clock on a frame at a time until no animation with an end is
    // under way, at most `limit` seconds, so a screenshot shows where the
    // views rest. One still waiting out its delay is left to come. False
    // when something still moves at the limit.
    bool finishAnimations(double limit = 5);

    // ---- Output.
    // At the screen's scale: the window given, else every visible window in
    // level order (an alert above the app).
    QImage screenshot() const;
    bool saveScreenshot(const QString& path) const;

    // Time between touch-down and lift of a tap.
    static constexpr double tapDuration = 0.05;

private:
    std::shared_ptr<UIWindow> target() const;
    std::shared_ptr<UIWindow> window_;
    int nextTouchId_ = 100;
};
