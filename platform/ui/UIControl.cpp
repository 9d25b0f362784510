/*
 * Keeps a control's target-action list and turns one tracked touch into control events. Each entry
 * holds either a weak target with its address as a lookup key, or an action the control owns, plus
 * the events it answers. The touch handlers call the overridable tracking hooks and update
 * tracking_, touchInside_ and the highlight. They then send touch-down, drag, up or cancel events
 * through sendActionsForControlEvents.
 */
#include "platform/ui/UIControl.h"

#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

std::shared_ptr<UIControl> UIControl::create(const CGRect& frame) {
    return std::shared_ptr<UIControl>(new UIControl(frame));
}

UIControl::UIControl(const CGRect& frame) : UIView(frame) {}

// ---- Target-action

void UIControl::addTarget(std::weak_ptr<const void> target, Action action, UIControlEvents events) {
    // Empty actions and empty event sets are dropped, so every stored entry answers some event.
    if (!action || !events) return;
    // The address is taken once, here; a target that is already gone gives a null key.
    const void* key = target.lock().get();
    actions_.push_back(Entry{std::move(target), key, false, std::move(action), events});
}

void UIControl::addAction(Action action, UIControlEvents events) {
    if (!action || !events) return;
    actions_.push_back(Entry{{}, nullptr, true, std::move(action), events});
}

void UIControl::removeTarget(const void* target, UIControlEvents events) {
    for (auto& e : actions_) {
        // Only the given bits are cleared: an entry for touchDown and touchUpInside, stripped of
        // touchDown, keeps touchUpInside. A null target also strips owned entries.
        if (!target || (!e.owned && e.key == target)) e.events &= ~events;
    }
    std::erase_if(actions_, [](const Entry& e) { return !e.events; });
}

UIControlEvents UIControl::allControlEvents() const {
    UIControlEvents all;
    for (const auto& e : actions_) {
        // A target's events count only while the target lives, even before its entry is purged.
        if (e.owned || !e.target.expired()) all |= e.events;
    }
    return all;
}

bool UIControl::hasTarget(const void* target) const {
    for (const auto& e : actions_) {
        if (!e.owned && e.key == target && !e.target.expired()) return true;
    }
    return false;
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
    if (!events) return;
    auto self = sharedView();  // an action may remove or drop this control
    // Running over a copy lets an action add or remove entries during the loop; an entry removed
    // during this pass still runs in it.
    const auto entries = actions_;
    bool expired = false;
    for (const auto& e : entries) {
        if (!(e.events & events)) continue;
        if (e.owned) {
            e.action(*this);
            continue;
        }
        auto target = e.target.lock();
        if (!target) {
            expired = true;
            continue;
        }
        e.action(*this);
    }
    // Dead entries are purged only when this send met one.
    if (expired) std::erase_if(actions_, [](const Entry& e) { return !e.owned && e.target.expired(); });
}

// ---- State

void UIControl::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A disabled control cannot look pressed, and the one stateDidChange call covers both changes.
    if (!enabled_) highlighted_ = false;
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateDidChange();
}

UIControlStates UIControl::state() const {
    // normal is zero, so an enabled, unselected, unhighlighted control has an empty set; disabled
    // and selected can appear together.
    UIControlStates s = UIControlState::normal;
    if (highlighted_) s |= UIControlState::highlighted;
    if (!enabled_) s |= UIControlState::disabled;
    if (selected_) s |= UIControlState::selected;
    return s;
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    setNeedsLayout();
}

// ---- Tracking

bool UIControl::beginTrackingWithTouch(UITouch&, UIEvent*) {
    return true;
}
bool UIControl::continueTrackingWithTouch(UITouch&, UIEvent*) {
    return true;
}
void UIControl::endTrackingWithTouch(UITouch&, UIEvent*) {}
void UIControl::cancelTrackingWithEvent(UIEvent*) {}

bool UIControl::isInsideTrackingArea(CGPoint point) const {
    // A negative inset grows the rect: a 100 by 40 control counts x from -70 to 170 as inside.
    return bounds().insetBy(-trackingMargin, -trackingMargin).contains(point);
}

void UIControl::touchesBegan(const UITouches& touches, UIEvent* event) {
    // A control keeps its touches: they do not travel up the chain.
    if (!enabled_ || touches.empty()) return;
    auto self = sharedView();
    // Only the first touch of the set is tracked.
    UITouch& touch = *touches.front();
    tracking_ = beginTrackingWithTouch(touch, event);
    if (!tracking_) return;
    touchInside_ = true;
    setHighlighted(true);
    UIControlEvents events = UIControlEvent::touchDown;
    if (touch.tapCount() > 1) events |= UIControlEvent::touchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved(const UITouches& touches, UIEvent* event) {
    if (!tracking_ || touches.empty()) return;
    auto self = sharedView();
    UITouch& touch = *touches.front();
    const bool wasInside = touchInside_;
    touchInside_ = isInsideTrackingArea(touch.locationInView(this));
    setHighlighted(touchInside_);
    UIControlEvents events =
        touchInside_ ? UIControlEvent::touchDragInside : UIControlEvent::touchDragOutside;
    // Enter and exit are sent only on the move that crosses the edge, along with the drag bit.
    if (touchInside_ && !wasInside) events |= UIControlEvent::touchDragEnter;
    if (!touchInside_ && wasInside) events |= UIControlEvent::touchDragExit;
    sendActionsForControlEvents(events);
    // Checked again because an action sent above may have ended tracking.
    if (tracking_ && !continueTrackingWithTouch(touch, event)) {
        tracking_ = false;
        setHighlighted(false);
    }
}

void UIControl::touchesEnded(const UITouches& touches, UIEvent* event) {
    if (!tracking_ || touches.empty()) return;
    auto self = sharedView();
    UITouch& touch = *touches.front();
    touchInside_ = isInsideTrackingArea(touch.locationInView(this));
    // These are cleared before endTrackingWithTouch and the up actions run, so both see the
    // control at rest.
    tracking_ = false;
    setHighlighted(false);
    endTrackingWithTouch(touch, event);
    sendActionsForControlEvents(touchInside_ ? UIControlEvent::touchUpInside
                                             : UIControlEvent::touchUpOutside);
    touchInside_ = false;
}

void UIControl::touchesCancelled(const UITouches&, UIEvent* event) {
    // A touch refused by beginTrackingWithTouch sends no cancel.
    if (!tracking_) return;
    auto self = sharedView();
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    cancelTrackingWithEvent(event);
    sendActionsForControlEvents(UIControlEvent::touchCancel);
}

bool UIControl::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    // Only tap recognisers attached to other views are held back.
    if (recognizer.view() != this && dynamic_cast<UITapGestureRecognizer*>(&recognizer)) return false;
    return true;
}
