#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QFlags>

#include <functional>

enum class UIControlEvent : quint32 {
    touchDown = 1u << 0,
    touchDownRepeat = 1u << 1,
    touchDragInside = 1u << 2,
    touchDragOutside = 1u << 3,
    touchDragEnter = 1u << 4,
    touchDragExit = 1u << 5,
    touchUpInside = 1u << 6,
    touchUpOutside = 1u << 7,
    touchCancel = 1u << 8,
    valueChanged = 1u << 12,
    primaryActionTriggered = 1u << 13,
    editingDidBegin = 1u << 16,
    editingChanged = 1u << 17,
    editingDidEnd = 1u << 18,
    editingDidEndOnExit = 1u << 19,
    allTouchEvents = 0x00000FFFu,
    allEditingEvents = 0x000F0000u,
    allEvents = 0xFFFFFFFFu,
};
Q_DECLARE_FLAGS(UIControlEvents, UIControlEvent)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIControlEvents)

// States combine: highlighted | selected is a state of its own for buttons.
enum class UIControlState : quint32 {
    normal = 0,
    highlighted = 1u << 0,
    disabled = 1u << 1,
    selected = 1u << 2,
};
Q_DECLARE_FLAGS(UIControlStates, UIControlState)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIControlStates)

enum class UIControlContentHorizontalAlignment { center, left, right, fill };
enum class UIControlContentVerticalAlignment { center, top, bottom, fill };

// A view that tracks a touch and sends actions for control events.
//
// Touch handling: touch-down starts tracking (beginTrackingWithTouch may
// refuse) and highlights; moves report drag inside/outside/enter/exit and keep
// the highlight while the finger is within the bounds grown by 70 pt; lifting
// inside that area sends touch-up-inside, beyond it touch-up-outside; a
// cancelled touch (a recognised gesture, the host) sends touch-cancel and
// restores the normal look. Targets are held weakly: an action runs only while
// its target lives. The control is kept alive while its actions run, so an
// action may remove or drop it.
class UIControl : public UIView {
public:
    using Action = std::function<void(UIControl& sender)>;

    static std::shared_ptr<UIControl> create(const CGRect& frame = CGRect());

    // The area around the bounds within which a touch still counts as inside.
    static constexpr CGFloat trackingMargin = 70;

    // ---- Target-action.
    void addTarget(std::weak_ptr<const void> target, Action action, UIControlEvents events);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), UIControlEvents events);
    // `Sender` is UIControl or the control's own class (UIButton...).
    template <class T, class Sender>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(Sender&), UIControlEvents events);
    // An action owned by the control itself (capture weakly what it uses).
    void addAction(Action action, UIControlEvents events);
    // Null target: every target. Only the given events are removed.
    void removeTarget(const void* target, UIControlEvents events = UIControlEvent::allEvents);
    UIControlEvents allControlEvents() const;
    bool hasTarget(const void* target) const;
    virtual void sendActionsForControlEvents(UIControlEvents events);

    // ---- State.
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    UIControlStates state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment a);

    // ---- Tracking overrides. Points are in the control's coordinates via
    // touch.locationInView(this).
    virtual bool beginTrackingWithTouch(UITouch& touch, UIEvent* event);
    virtual bool continueTrackingWithTouch(UITouch& touch, UIEvent* event);
    virtual void endTrackingWithTouch(UITouch& touch, UIEvent* event);
    virtual void cancelTrackingWithEvent(UIEvent* event);
    // Whether `point` (control coordinates) counts as inside for tracking.
    virtual bool isInsideTrackingArea(CGPoint point) const;

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

    // A single-tap recogniser of an ancestor does not take a tap meant for a
    // control.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

protected:
    explicit UIControl(const CGRect& frame = CGRect());
    // Called after enabled, selected or highlighted changed.
    virtual void stateDidChange() { setNeedsDisplay(); }

private:
    struct Entry {
        std::weak_ptr<const void> target;
        const void* key = nullptr;
        bool owned = false;
        Action action;
        UIControlEvents events;
    };
    std::vector<Entry> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    UIControlContentHorizontalAlignment hAlign_ = UIControlContentHorizontalAlignment::center;
    UIControlContentVerticalAlignment vAlign_ = UIControlContentVerticalAlignment::center;
};

template <class T>
void UIControl::addTarget(const std::shared_ptr<T>& target, void (T::*method)(), UIControlEvents events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        std::weak_ptr<const void>(target),
        [weak, method](UIControl&) {
            if (auto t = weak.lock()) (t.get()->*method)();
        },
        events);
}

template <class T, class Sender>
void UIControl::addTarget(const std::shared_ptr<T>& target, void (T::*method)(Sender&),
                          UIControlEvents events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        std::weak_ptr<const void>(target),
        [weak, method](UIControl& sender) {
            auto t = weak.lock();
            auto* typed = dynamic_cast<Sender*>(&sender);
            if (t && typed) (t.get()->*method)(*typed);
        },
        events);
}
