#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UIResponder.h"

#include <functional>
#include <memory>
#include <vector>

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { possible, began, changed, ended, cancelled, failed };

// Optional questions a recogniser asks its delegate (held weakly). Unanswered
// questions mean yes / yes / no.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    // May the recogniser leave "possible" (begin, or recognise a tap)?
    virtual DelegateAnswer<bool> gestureRecognizerShouldBegin(UIGestureRecognizer&) { return std::nullopt; }
    // Should it see this touch at all (asked at touch-down)?
    virtual DelegateAnswer<bool> gestureRecognizer(UIGestureRecognizer&, const UITouch& /*shouldReceive*/) {
        return std::nullopt;
    }
    // May it recognise together with `other` (either side's yes is enough)?
    virtual DelegateAnswer<bool> gestureRecognizer(UIGestureRecognizer&,
                                                   UIGestureRecognizer& /*simultaneousWith*/) {
        return std::nullopt;
    }
};

// Base of the recognisers. It gets the touches of its view's subtree before
// the hit view does. When one recogniser begins (or recognises, for discrete
// gestures), the others that share its touches and may not recognise together
// with it fail; the deepest view's recognisers are asked first, so a pan on a
// subview beats an enclosing pan. A recogniser that cancels touches in its
// view makes the hit view receive touchesCancelled when it recognises (a
// control then stops tracking and loses its highlight).
//
// Subclasses override the four touch methods and reset(), and move the state
// with setState(). Actions (weak target-action) run on began, changed, ended
// and cancelled.
class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    using Action = std::function<void(UIGestureRecognizer&)>;

    virtual ~UIGestureRecognizer();
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    // The action runs only while `target` lives (pass the owner).
    void addTarget(std::weak_ptr<const void> target, Action action);
    template <class T, class R>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(R&));
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)());
    // An action owned by the recogniser itself (capture weakly what it uses).
    void addAction(Action action);
    void removeTarget(const void* target);  // null removes every action

    UIGestureRecognizerState state() const { return state_; }
    // For subclasses: moves the state, runs the arbitration and the actions.
    void setState(UIGestureRecognizerState state);

    UIView* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);  // turning off an active recogniser cancels it
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIGestureRecognizerDelegate> d) { delegate_ = std::move(d); }

    // The centroid of the current touches in `view` (null = window).
    virtual CGPoint locationInView(const UIView* view) const;
    int numberOfTouches() const { return int(touches_.size()); }

    virtual void touchesBegan(const UITouches& touches, UIEvent* event);
    virtual void touchesMoved(const UITouches& touches, UIEvent* event);
    virtual void touchesEnded(const UITouches& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouches& touches, UIEvent* event);
    // Back to "possible" after a touch sequence; subclasses drop their state.
    virtual void reset() {}
    // Discrete recognisers (tap, swipe) go straight to ended.
    virtual bool isDiscrete() const { return false; }

    // Window dispatch: touch sequence bookkeeping.
    void attachTouch(const std::shared_ptr<UITouch>& touch);
    void detachTouch(const UITouch* touch);  // resets once the last touch is gone
    bool receivesTouches() const;

protected:
    UIGestureRecognizer() = default;
    const UITouches& trackedTouches() const { return touches_; }

private:
    friend class UIView;
    bool mayBegin();
    bool canRecognizeWith(UIGestureRecognizer& other);
    std::vector<std::shared_ptr<UIGestureRecognizer>> competitors() const;
    void cancelTouchesInView();
    void runActions();
    void finishSequence();

    struct Entry {
        std::weak_ptr<const void> target;
        const void* key = nullptr;
        bool owned = false;
        Action action;
    };
    std::vector<Entry> actions_;
    UIView* view_ = nullptr;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
    UITouches touches_;
};

template <class T, class R>
void UIGestureRecognizer::addTarget(const std::shared_ptr<T>& target, void (T::*method)(R&)) {
    std::weak_ptr<T> weak = target;
    addTarget(std::weak_ptr<const void>(target), [weak, method](UIGestureRecognizer& r) {
        auto t = weak.lock();
        auto* typed = dynamic_cast<R*>(&r);
        if (t && typed) (t.get()->*method)(*typed);
    });
}

template <class T>
void UIGestureRecognizer::addTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    addTarget(std::weak_ptr<const void>(target), [weak, method](UIGestureRecognizer&) {
        if (auto t = weak.lock()) (t.get()->*method)();
    });
}
