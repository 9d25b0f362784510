/*
 * Drives the UI for tests by calling the same entry points real input uses: window touches, wheel
 * routing, the first responder's text input and the pickers' user methods. Views are found by
 * collecting the visible view tree in drawing order and keeping those whose text matches and that
 * a touch at their centre would reach. Almost every action is bracketed by settle(), which runs
 * the virtual clock's queue until idle, does a display pass and fires frameDrawn. Only advance()
 * moves time, and only on the virtual clock; on a real clock it warns and still settles. Without a
 * fixed window, each call targets whatever window is key at that moment.
 */
#include "platform/ui/UIDriver.h"

#include "platform/ui/AnimationDriver.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {
// Walks depth-first, parent before children, so the list is in drawing order from back to front. A
// hidden or nearly transparent view (alpha at most 0.01) drops its whole subtree.
void collect(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& out) {
    if (view->isHidden() || view->alpha() <= 0.01) return;
    out.push_back(view);
    for (const auto& child : view->subviews()) collect(child, out);
}
}  // namespace

UIDriver::UIDriver(std::shared_ptr<UIWindow> window) : window_(std::move(window)) {}

std::shared_ptr<UIWindow> UIDriver::target() const {
    // With no fixed window this is looked up again on every call, so the driver follows key-window
    // changes such as an alert appearing.
    return window_ ? window_ : UIWindow::keyWindow();
}

UIWindow* UIDriver::window() const {
    return target().get();
}

bool UIDriver::isVisible(const UIView& view) const {
    auto w = target();
    if (!w || view.window() != w.get()) return false;
    // The view and every ancestor must be shown and not faded out. A hidden container makes all of
    // its descendants invisible.
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() <= 0.01) return false;
    }
    const CGRect r = view.convertRectToView(view.bounds(), nullptr);
    return r.intersects(w->bounds());
}

CGPoint UIDriver::centerOf(const UIView& view) const {
    auto w = target();
    CGRect r = view.convertRectToView(view.bounds(), nullptr);
    if (w) {
        // The centre of the on-screen part is used, so a partly offscreen view is still hit. For
        // example, a view spanning x −100..100 in a 320-wide window gives x = 50. With no overlap,
        // the full rect's centre is kept.
        const CGRect visible = r.intersection(w->bounds());
        if (!visible.isNull()) r = visible;
    }
    return CGPoint(r.midX(), r.midY());
}

bool UIDriver::isHittable(const UIView& view) const {
    auto w = target();
    if (!w || !isVisible(view)) return false;
    // While a screen moves in or out no touch reaches anything.
    if (UIApplication::sharedApplication().isIgnoringInteractionEvents()) return false;
    auto hit = w->hitTest(centerOf(view), nullptr);
    if (!hit) return false;
    // The view itself, something inside it, or a container that takes the
    // touches for it (a label inside a button or a row).
    return hit->isDescendantOfView(&view) || view.isDescendantOfView(hit.get());
}

std::vector<std::shared_ptr<UIView>> UIDriver::findViews(const QString& text) const {
    std::vector<std::shared_ptr<UIView>> all;
    std::vector<std::shared_ptr<UIView>> out;
    auto w = target();
    if (!w || text.isEmpty()) return out;
    // Layout runs first so that frames, and therefore visibility and hit tests, reflect pending
    // changes.
    w->layoutIfNeeded();
    collect(w, all);
    for (const auto& v : all) {
        if ((v->driverText() == text || v->accessibilityLabel() == text) && isVisible(*v) && isHittable(*v)) {
            out.push_back(v);
        }
    }
    return out;
}

std::shared_ptr<UIView> UIDriver::findView(const QString& text) const {
    auto views = findViews(text);
    // The last match is the frontmost in drawing order, so it wins when several views share the
    // same text.
    return views.empty() ? nullptr : views.back();
}

QStringList UIDriver::visibleTexts() const {
    QStringList texts;
    auto w = target();
    if (!w) return texts;
    w->layoutIfNeeded();
    std::vector<std::shared_ptr<UIView>> all;
    collect(w, all);
    for (const auto& v : all) {
        const QString t = v->driverText();
        if (!t.isEmpty() && isVisible(*v)) texts << t;
    }
    return texts;
}

bool UIDriver::tap(const QString& text) {
    auto view = findView(text);
    if (!view) {
        qCWarning(logUi) << "driver: nothing to tap named" << text;
        return false;
    }
    tapView(*view);
    return true;
}

void UIDriver::tapView(const UIView& view) {
    tapPoint(centerOf(view));
}

void UIDriver::tapPoint(CGPoint p) {
    // A tap is a two-point drag at one spot. No moved phase is sent because the final point is
    // unchanged: down, then tapDuration later, ended.
    drag({{p, 0}, {p, tapDuration}});
}

bool UIDriver::longPress(const QString& text, double seconds) {
    auto view = findView(text);
    if (!view) return false;
    longPressPoint(centerOf(*view), seconds);
    return true;
}

void UIDriver::longPressPoint(CGPoint p, double seconds) {
    drag({{p, 0}, {p, seconds}});
}

void UIDriver::drag(const std::vector<TimedPoint>& path) {
    auto w = target();
    if (!w || path.empty()) return;
    // Each gesture gets a fresh id, counting up from 100, so consecutive drags are never taken as
    // the same finger.
    const int id = nextTouchId_++;
    settle();
    w->sendTouch(id, UITouchPhase::began, path.front().point, Clock::now());
    settle();
    double elapsed = path.front().time;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Times are measured from the first point. The clock moves only by the positive gap, so a
        // time earlier than one already reached never moves it back.
        if (path[i].time > elapsed) advance(path[i].time - elapsed);
        elapsed = std::max(elapsed, path[i].time);
        const bool last = i + 1 == path.size();
        const bool moved = !(path[i].point == path[i - 1].point);
        // An intermediate point always sends moved, even when unchanged, so a held finger reports
        // the passing time. The last point sends moved only if it differs from the one before,
        // then ended. For example, {p,0},{p,0.05} advances 0.05 and sends ended alone.
        if (moved || !last) w->sendTouch(id, UITouchPhase::moved, path[i].point, Clock::now());
        if (last) w->sendTouch(id, UITouchPhase::ended, path[i].point, Clock::now());
        settle();
    }
    // A one-point path lifts at once: down and up with no time passing.
    if (path.size() == 1) {
        w->sendTouch(id, UITouchPhase::ended, path.front().point, Clock::now());
        settle();
    }
}

void UIDriver::swipe(CGPoint from, CGPoint to, double duration) {
    std::vector<TimedPoint> path;
    // Builds seven evenly spaced points, at fractions 0, 1/6 … 1. With the default 0.15 s they are
    // 0.025 s apart.
    constexpr int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        const double f = double(i) / steps;
        path.push_back({CGPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f), duration * f});
    }
    drag(path);
}

bool UIDriver::wheel(CGPoint windowPoint, CGPoint delta) {
    auto w = target();
    if (!w) return false;
    settle();
    const bool taken = UIScrollView::routeWheel(*w, windowPoint, delta);
    settle();
    return taken;
}

namespace {
// The deepest navigation controller shown under `c`.
UINavigationController* shownNavigation(UIViewController* c) {
    // Tracks the last navigation controller met on the way down, which makes it the deepest one. A
    // tab controller leads to its selected child. Any other controller leads to its first child
    // that is a navigation or tab controller; other kinds of child are never searched.
    UINavigationController* found = nullptr;
    while (c) {
        if (auto* nav = dynamic_cast<UINavigationController*>(c)) {
            found = nav;
            c = nav->topViewController().get();
        } else if (auto* tab = dynamic_cast<UITabBarController*>(c)) {
            c = tab->selectedViewController().get();
        } else {
            UIViewController* next = nullptr;
            for (const auto& child : c->childViewControllers()) {
                if (dynamic_cast<UINavigationController*>(child.get()) ||
                    dynamic_cast<UITabBarController*>(child.get())) {
                    next = child.get();
                    break;
                }
            }
            c = next;
        }
    }
    return found;
}
}  // namespace

bool UIDriver::goBack() {
    auto w = target();
    if (!w) return false;
    settle();
    // The search starts from the topmost presented controller, so a modal's stack is preferred
    // over the one beneath it.
    auto top = w->topPresentedViewController();
    UINavigationController* nav = shownNavigation(top.get());
    if (!nav) return false;
    if (UIButton* back = nav->navigationBar()->backButton(); back && isHittable(*back)) {
        tapView(*back);
        advance(UINavigationController::transitionDuration);
        return true;
    }
    auto item = nav->topViewController() ? nav->topViewController()->navigationItem() : nullptr;
    if (!item) return false;
    // Null and space items are skipped. The first real item decides the result: if its view is
    // missing or not hittable the call fails, and later items are not tried.
    for (const auto& b : item->leftBarButtonItems()) {
        if (!b || b->isSpace()) continue;
        auto v = b->view();
        if (!v || !isHittable(*v)) return false;
        tapView(*v);
        advance(UINavigationController::transitionDuration);
        return true;
    }
    return false;
}

void UIDriver::swipeBack() {
    auto w = target();
    if (!w) return;
    const CGRect b = w->bounds();
    const CGFloat y = b.height() / 2;
    // Starts 8 points from the left edge at mid-height and crosses to 80% of the width in 0.2 s.
    swipe(CGPoint(8, y), CGPoint(b.width() * 0.8, y), 0.2);
    advance(UINavigationController::transitionDuration);
}

void UIDriver::simulateMemoryWarning() {
    UIApplication::sharedApplication().simulateMemoryWarning();
    settle();
}

bool UIDriver::openURL(const QString& url) {
    const bool handled = UIApplication::sharedApplication().handleOpenURL(QUrl(url));
    settle();
    return handled;
}

void UIDriver::advance(double seconds) {
    if (Clock::isVirtual()) {
        VirtualTime::advance(seconds);
    } else {
        // On a real clock time cannot be pushed forward. The settle below still runs whatever is
        // already due.
        qCWarning(logUi) << "driver: time only moves on the virtual clock";
    }
    settle();
}

void UIDriver::settle() {
    // The order matters: due work runs first, then views are displayed, then frameDrawn tells
    // waiters that a frame reached the screen.
    if (Clock::isVirtual()) VirtualTime::runUntilIdle();
    UIWindow::displayPass();
    UIWindow::frameDrawn().fire();
}

bool UIDriver::finishAnimations(double limit) {
    settle();
    // Real time cannot be stepped, so this only reports whether anything is still moving.
    if (!Clock::isVirtual()) return !AnimationDriver::moving();
    constexpr double frame = 1.0 / 60;
    // Steps in 1/60 s frames. With the default limit of 5 that is about 300 frames at most.
    for (double spent = 0; AnimationDriver::moving() && spent < limit; spent += frame) advance(frame);
    return !AnimationDriver::moving();
}

QImage UIDriver::screenshot() const {
    auto w = target();
    if (!w) return QImage();
    QImage image = w->renderImage();
    // When a window was given, only that window is shot, even if other windows cover it.
    if (window_) return image;
    // What the screen shows: the windows in level order (an alert's window
    // over the app's), not only the key window.
    const auto windows = UIWindow::visibleWindows();
    if (windows.size() < 2) return image;
    // Composites at the key window's scale onto black, drawing each visible window at its frame in
    // the order returned.
    const CGFloat scale = image.devicePixelRatio();
    QImage screen(image.size(), QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(scale);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    for (const auto& each : windows) {
        const CGRect f = each->frame();
        painter.drawImage(QRectF(f.origin.x, f.origin.y, f.size.width, f.size.height),
                          each->renderImage(scale));
    }
    return screen;
}

bool UIDriver::saveScreenshot(const QString& path) const {
    const QImage image = screenshot();
    return !image.isNull() && image.save(path, "PNG");
}

namespace {
// The first responder as a text input, kept alive for the call.
std::pair<std::shared_ptr<UIResponder>, UIKeyInput*> keyTarget() {
    // The responder's shared pointer is returned with it, so the input stays alive through the
    // call even if it stops being first responder meanwhile.
    auto responder = UIResponder::currentFirstResponder();
    auto* input = responder ? dynamic_cast<UIKeyInput*>(responder.get()) : nullptr;
    if (!input) qCWarning(logUi) << "driver: the first responder takes no text";
    return {responder, input};
}
}  // namespace

bool UIDriver::typeText(const QString& text) {
    settle();
    for (qsizetype i = 0; i < text.size();) {
        // The first responder is looked up again for each character, since a character such as
        // return can move it. Characters already inserted stay when a later lookup finds no text
        // input.
        auto [keep, input] = keyTarget();
        if (!input) return false;
        // A high surrogate followed by another unit is sent together with it, so the pair forms
        // one character. A trailing lone high surrogate is sent by itself.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        input->insertText(text.mid(i, n));
        i += n;
        settle();
    }
    return true;
}

bool UIDriver::pressReturn() {
    return typeText(QStringLiteral("\n"));
}

bool UIDriver::pressDelete(int times) {
    settle();
    // A count of zero or less sends nothing and returns true.
    for (int i = 0; i < times; ++i) {
        auto [keep, input] = keyTarget();
        if (!input) return false;
        input->deleteBackward();
        settle();
    }
    return true;
}

bool UIDriver::setMarkedText(const QString& preedit) {
    settle();
    auto [keep, input] = keyTarget();
    if (!input) return false;
    input->setMarkedText(preedit);
    settle();
    return true;
}

bool UIDriver::commitText(const QString& text) {
    settle();
    auto [keep, input] = keyTarget();
    if (!input) return false;
    input->insertText(text);
    settle();
    return true;
}

bool UIDriver::selectPickerRow(UIPickerView& picker, int row, int component) {
    settle();
    const bool ok = picker.userSelectRow(row, component);
    settle();
    return ok;
}

bool UIDriver::setDate(UIDatePicker& picker, const QDateTime& date) {
    settle();
    const bool ok = picker.userSetDate(date);
    settle();
    return ok;
}
