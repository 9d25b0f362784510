/*
 * Keeps the windows of the process in one shared registry, together with the key window, the
 * application responder and the pending display pass. A window starts hidden; makeKeyAndVisible
 * and setRootViewController send the root screen its appearance callbacks only while the window is
 * shown. Touches come in through sendTouch, which hit-tests on began, collects the recognisers
 * along the hit view's chain, and hands every phase to deliver. Redraws are coalesced:
 * scheduleDisplayPass marks a window dirty and queues a single displayPass on the main queue, and
 * renderImage announces drawn frames for afterNextFrame.
 */
#include "platform/ui/UIWindow.h"

#include "platform/foundation/Connection.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITransitionView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/ViewSnapshot.h"

#include <QtGui/QImage>

#include <algorithm>

namespace {
struct WindowRegistry {
    std::vector<std::weak_ptr<UIWindow>> windows;
    std::weak_ptr<UIWindow> key;
    std::weak_ptr<UIResponder> application;
    // The queued display pass; while it is pending, further requests join it.
    PerformHandle pass;
};

WindowRegistry& registry() {
    static WindowRegistry r;
    return r;
}
}  // namespace

std::shared_ptr<UIWindow> UIWindow::create(const CGRect& frame) {
    std::shared_ptr<UIWindow> w(new UIWindow(frame));
    auto& list = registry().windows;
    // Expired entries are pruned on each creation, and new windows go to the end, so the list
    // keeps creation order.
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    list.push_back(w);
    return w;
}

std::shared_ptr<UIWindow> UIWindow::create() {
    return create(UIScreen::mainScreen().bounds());
}

UIWindow::UIWindow(const CGRect& frame) : UIView(frame) {
    // Shown by makeKeyAndVisible, as on the phone.
    setHidden(true);
}

UIWindow::~UIWindow() = default;

void UIWindow::makeKeyAndVisible() {
    makeKeyWindow();
    const bool wasHidden = isHidden();
    setHidden(false);
    // The callbacks are sent only on the hidden-to-shown change, so a second call repeats none of
    // them. The copy keeps the root alive while its callbacks run.
    if (wasHidden && root_) {
        auto root = root_;
        root->beginAppearanceTransition(true, false);
        root->endAppearanceTransition();
    }
    scheduleDisplayPass();
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (controller == root_) return;
    auto self = sharedWindow();
    auto old = root_;
    const bool shown = !isHidden();
    if (old) {
        if (shown) old->beginAppearanceTransition(false, false);
        // The old view is taken out only if it still sits directly in this window. It leaves
        // between the begin and end of its disappearance.
        if (auto v = old->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
        if (shown) old->endAppearanceTransition();
    }
    root_ = std::move(controller);
    if (!root_) return;
    auto view = root_->view();
    view->setFrame(bounds());
    // Index 0 puts the root view behind every other subview, so the transition views of
    // presentations stay on top of it.
    insertSubview(view, 0);
    if (shown) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

UIView* UIWindow::layoutContainerView() const {
    for (const auto& v : subviews()) {
        if (dynamic_cast<UILayoutContainerView*>(v.get())) return v.get();
    }
    return nullptr;
}

UIView* UIWindow::rootContainerView() const {
    for (const auto& v : subviews()) {
        // A full-screen screen hides the containers below it (the phone takes
        // them out of the window): what goes here must stay in sight.
        if (v->isHidden()) continue;
        if (dynamic_cast<UILayoutContainerView*>(v.get()) || dynamic_cast<UITransitionView*>(v.get())) {
            return v.get();
        }
    }
    return nullptr;
}

UIView* UIWindow::keyLayoutContainerView() {
    auto key = keyWindow();
    return key ? key->layoutContainerView() : nullptr;
}

std::shared_ptr<UIViewController> UIWindow::topPresentedViewController() const {
    auto top = root_;
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return top;
}

void UIWindow::makeKeyWindow() {
    registry().key = sharedWindow();
}

bool UIWindow::isKeyWindow() const {
    return registry().key.lock().get() == this;
}

std::shared_ptr<UIWindow> UIWindow::keyWindow() {
    return registry().key.lock();
}

std::vector<std::shared_ptr<UIWindow>> UIWindow::visibleWindows() {
    std::vector<std::shared_ptr<UIWindow>> out;
    for (const auto& weak : registry().windows) {
        if (auto w = weak.lock(); w && !w->isHidden()) out.push_back(w);
    }
    // A stable sort on windowLevel, lowest first, so windows with the same level keep their
    // creation order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return out;
}

// ---- Input

namespace {
// A gesture already under way on the touch (the drag of a swipe back, a
// scroll) goes on to its end: its moves are the person's own.
bool drivesAGesture(const UITouch& touch) {
    for (const auto& r : touch.gestureRecognizers()) {
        const auto s = r->state();
        if (s == UIGestureRecognizerState::began || s == UIGestureRecognizerState::changed) return true;
    }
    return false;
}
}  // namespace

void UIWindow::sendTouch(int id, UITouchPhase phase, CGPoint point, double timestamp) {
    auto self = sharedWindow();
    auto& app = UIApplication::sharedApplication();
    if (phase == UITouchPhase::began) {
        // A new began for an id that is still down first ends the old touch as cancelled.
        if (touches_.count(id)) sendTouch(id, UITouchPhase::cancelled, point, timestamp);
        if (app.isIgnoringInteractionEvents()) {
            // A screen moves in or out: what lies under the finger is not what
            // the person aimed at. The rest of this touch finds nothing.
            qCDebug(logUi) << "touch refused: a transition runs";
            // Nothing is recorded for this id, so its later phases find no entry and are dropped.
            return;
        }
        auto touch = std::make_shared<UITouch>();
        touch->setWindow(self);
        touch->moveTo(point);
        touch->moveTo(point);
        touch->setTimestamp(timestamp);
        touch->setPhase(UITouchPhase::began);
        auto hit = hitTest(point, nullptr);
        touch->setView(hit);
        // The recognisers of the hit view's chain, deepest first.
        for (UIView* v = hit.get(); v; v = v->superview()) {
            for (const auto& r : v->gestureRecognizers()) {
                if (!r->isEnabled()) continue;
                if (auto d = r->delegate()) {
                    // Only an explicit false from the delegate leaves a recogniser out; no answer
                    // lets it in.
                    if (auto answer = d->gestureRecognizer(*r, *touch); answer && !*answer) continue;
                }
                touch->mutableGestureRecognizers().push_back(r);
            }
        }
        for (const auto& r : touch->gestureRecognizers()) r->attachTouch(touch);
        touches_[id] = touch;
        // Records the application's count of interaction holds begun so far. A later phase that
        // sees a different count knows a hold started while the finger was down, even if that hold
        // has already ended.
        beginsAtTouch_[id] = app.interactionBeginsSoFar();
        deliver(touch, phase);
        return;
    }
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    auto touch = it->second;
    // Down while the window went deaf (a screen moved in or out under it,
    // even if it rests again by now): unless it drives a gesture already, it
    // ends here as cancelled, so it completes no tap, no press of a control
    // and starts no drag.
    if (beginsAtTouch_[id] != app.interactionBeginsSoFar() && !drivesAGesture(*touch))
        phase = UITouchPhase::cancelled;
    // A stationary phase keeps the last location.
    if (phase != UITouchPhase::stationary) touch->moveTo(point);
    touch->setTimestamp(timestamp);
    touch->setPhase(phase);
    deliver(touch, phase);
    if (phase == UITouchPhase::ended || phase == UITouchPhase::cancelled) {
        touches_.erase(id);
        beginsAtTouch_.erase(id);
        // The loop runs over a copy, so detaching cannot disturb the list it walks.
        const auto recognizers = touch->gestureRecognizers();
        for (const auto& r : recognizers) r->detachTouch(touch.get());
    }
}

void UIWindow::cancelAllTouches(double timestamp) {
    std::vector<int> ids;
    // The ids are gathered first because each cancellation erases its entry from touches_. Each id
    // is looked up again in case an earlier cancellation already removed it.
    for (const auto& [id, touch] : touches_) ids.push_back(id);
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end())
            sendTouch(id, UITouchPhase::cancelled, it->second->windowLocation(), timestamp);
    }
}

void UIWindow::deliver(const std::shared_ptr<UITouch>& keep, UITouchPhase phase) {
    UITouch& touch = *keep;
    // The owning pointer keeps the touch alive while recognisers and the view handle it.
    UITouches set{keep};
    UIEvent event(set, touch.timestamp());
    const auto recognizers = touch.gestureRecognizers();
    for (const auto& r : recognizers) {
        if (!r->receivesTouches()) continue;
        switch (phase) {
            case UITouchPhase::began:
                r->touchesBegan(set, &event);
                break;
            case UITouchPhase::moved:
            // Stationary is handed on as a move, both to recognisers and to the view.
            case UITouchPhase::stationary:
                r->touchesMoved(set, &event);
                break;
            case UITouchPhase::ended:
                r->touchesEnded(set, &event);
                break;
            case UITouchPhase::cancelled:
                r->touchesCancelled(set, &event);
                break;
        }
    }
    // Recognisers always hear the phase. The view hears nothing once the touch is cancelled for
    // views, or when it has no view.
    if (touch.isCancelledForView()) return;
    auto view = touch.view();
    if (!view) return;
    switch (phase) {
        case UITouchPhase::began:
            view->touchesBegan(set, &event);
            break;
        case UITouchPhase::moved:
        case UITouchPhase::stationary:
            view->touchesMoved(set, &event);
            break;
        case UITouchPhase::ended:
            view->touchesEnded(set, &event);
            break;
        case UITouchPhase::cancelled:
            view->touchesCancelled(set, &event);
            break;
    }
}

// ---- Display

void UIWindow::scheduleDisplayPass() {
    dirty_ = true;
    auto& r = registry();
    // Marks only this window, but any number of requests before the queue turns share one pass.
    if (!r.pass.isPending()) r.pass = MainQueue::after(0, [] { UIWindow::displayPass(); });
}

void UIWindow::displayPass() {
    const auto windows = visibleWindows();
    // Every visible window is laid out first. Only windows marked dirty then fire displayed and
    // have the mark cleared, and displayPassEnded fires after each pass.
    for (const auto& w : windows) w->layoutIfNeeded();
    for (const auto& w : windows) {
        if (!w->dirty_) continue;
        w->dirty_ = false;
        w->displayed.fire();
    }
    displayPassEnded().fire();
}

Signal<>& UIWindow::displayPassEnded() {
    static Signal<> signal;
    return signal;
}

Signal<>& UIWindow::frameDrawn() {
    static Signal<> signal;
    return signal;
}

void UIWindow::afterNextFrame(std::function<void()> work, double fallbackSeconds) {
    // Whichever comes first runs it; the other finds it gone.
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    // The first caller takes the work and nulls the shared slot, so the second one finds it empty.
    const auto run = [pending] {
        if (!*pending) return;
        const auto work = std::move(*pending);
        *pending = nullptr;
        work();
    };
    const auto connection = std::make_shared<Connection>();
    *connection = frameDrawn().connect([connection, run] {
        connection->disconnect();
        MainQueue::async(run);
    });
    MainQueue::after(fallbackSeconds, [connection, run] {
        connection->disconnect();
        run();
    });
}

QImage UIWindow::renderImage(CGFloat scale) {
    QImage image = view_snapshot::render(*this, scale);
    // Fired only after rendering, which is what releases the work waiting in afterNextFrame.
    frameDrawn().fire();
    return image;
}

std::shared_ptr<UIResponder> UIWindow::nextResponder() const {
    // Held weakly: the answer is null if no application responder was set or it is gone.
    return registry().application.lock();
}

void UIWindow::setApplicationResponder(std::weak_ptr<UIResponder> application) {
    registry().application = std::move(application);
}
