/*
 * Base recognizer holding target actions, the touches it follows and a state machine. setState
 * does the arbitration at first recognition, when the state goes from possible to began or ended.
 * It fails the recognizer if mayBegin refuses, or if a competitor sharing one of its touches has
 * already recognised and the two cannot run together. It then fails every still-possible
 * competitor that cannot coexist with it and optionally cancels its touches in their views.
 * Actions run for began, changed, ended and cancelled. When the last touch detaches,
 * finishSequence cancels a running gesture, returns to possible and calls reset().
 */
#include "platform/ui/UIGestureRecognizer.h"

#include "platform/ui/UIEvent.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"

#include <algorithm>

using State = UIGestureRecognizerState;

UIGestureRecognizer::~UIGestureRecognizer() = default;

// The key is captured now, and only a weak reference is kept, so the target's lifetime is not
// extended. Actions of a destroyed target are skipped and later pruned.
void UIGestureRecognizer::addTarget(std::weak_ptr<const void> target, Action action) {
    if (!action) return;
    const void* key = target.lock().get();
    actions_.push_back(Entry{std::move(target), key, false, std::move(action)});
}

void UIGestureRecognizer::addAction(Action action) {
    if (!action) return;
    // An owned action has no target and always runs. Only removeTarget(nullptr) removes it.
    actions_.push_back(Entry{{}, nullptr, true, std::move(action)});
}

void UIGestureRecognizer::removeTarget(const void* target) {
    // A null target clears every entry, owned ones included. Any other pointer removes only
    // entries that were added for that target.
    std::erase_if(actions_, [&](const Entry& e) { return !target || (!e.owned && e.key == target); });
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Disabling while began or changed first delivers cancelled to the actions. In other states
    // only the flag changes.
    if (!enabled && (state_ == State::began || state_ == State::changed)) setState(State::cancelled);
    enabled_ = enabled;
}

bool UIGestureRecognizer::receivesTouches() const {
    return enabled_ && (state_ == State::possible || state_ == State::began || state_ == State::changed);
}

void UIGestureRecognizer::setState(UIGestureRecognizerState s) {
    const State old = state_;
    // Repeating the same state is ignored, except changed, which runs the actions again on every
    // move.
    if (old == s && s != State::changed) return;
    // The recognizer holds itself alive while actions and competitors run, so dropping its last
    // other owner inside an action cannot destroy it mid-call.
    auto self = shared_from_this();
    const bool recognising = old == State::possible && (s == State::began || s == State::ended);
    if (recognising) {
        if (!mayBegin()) {
            state_ = State::failed;
            return;
        }
        const auto others = competitors();
        for (const auto& other : others) {
            if (other.get() == this) continue;
            const State os = other->state_;
            const bool won = os == State::began || os == State::changed || os == State::ended;
            if (won && !canRecognizeWith(*other)) {
                state_ = State::failed;
                return;
            }
        }
        for (const auto& other : others) {
            // The failure is written straight into the field, so the loser's actions do not run
            // and it is not reset here.
            if (other.get() != this && other->state_ == State::possible && !canRecognizeWith(*other)) {
                other->state_ = State::failed;
            }
        }
    }
    state_ = s;
    if (recognising && cancelsTouchesInView_) cancelTouchesInView();
    if (s == State::began || s == State::changed || s == State::ended || s == State::cancelled) runActions();
}

bool UIGestureRecognizer::mayBegin() {
    if (auto d = delegate()) {
        // Only an explicit false from the delegate blocks the gesture; no delegate or no answer
        // lets it go on. Then each touched view may refuse.
        if (auto answer = d->gestureRecognizerShouldBegin(*this); answer && !*answer) return false;
    }
    for (const auto& t : touches_) {
        if (auto hit = t->view(); hit && !hit->gestureRecognizerShouldBegin(*this)) return false;
    }
    return true;
}

bool UIGestureRecognizer::canRecognizeWith(UIGestureRecognizer& other) {
    if (auto d = delegate()) {
        // A yes from either side's delegate is enough. With no delegate, or no answer, the two are
        // exclusive.
        if (auto answer = d->gestureRecognizer(*this, other); answer && *answer) return true;
    }
    if (auto d = other.delegate()) {
        if (auto answer = d->gestureRecognizer(other, *this); answer && *answer) return true;
    }
    return false;
}

std::vector<std::shared_ptr<UIGestureRecognizer>> UIGestureRecognizer::competitors() const {
    std::vector<std::shared_ptr<UIGestureRecognizer>> out;
    for (const auto& t : touches_) {
        for (const auto& r : t->gestureRecognizers()) {
            // Duplicates are removed while first-seen order is kept. The list includes this
            // recognizer, which callers skip.
            if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
        }
    }
    return out;
}

void UIGestureRecognizer::cancelTouchesInView() {
    // A copy is iterated because the views' cancel handling may detach touches and change
    // touches_.
    const auto touches = touches_;
    for (const auto& t : touches) {
        // Each touch is cancelled in its view at most once, even across several recognizers.
        if (t->isCancelledForView()) continue;
        t->setCancelledForView(true);
        if (auto v = t->view()) {
            UIEvent event({t}, t->timestamp());
            v->touchesCancelled({t}, &event);
        }
    }
}

void UIGestureRecognizer::runActions() {
    // A copy is iterated so that actions may add or remove targets while it runs.
    const auto entries = actions_;
    bool expired = false;
    for (const auto& e : entries) {
        if (!e.owned) {
            auto target = e.target.lock();
            if (!target) {
                expired = true;
                continue;
            }
            e.action(*this);
        } else {
            e.action(*this);
        }
    }
    if (expired) std::erase_if(actions_, [](const Entry& e) { return !e.owned && e.target.expired(); });
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    // With no touches the origin is returned; otherwise the centroid. For example, touches at
    // (0,0) and (10,20) give (5,10).
    if (touches_.empty()) return {};
    CGFloat x = 0;
    CGFloat y = 0;
    for (const auto& t : touches_) {
        const CGPoint p = t->locationInView(view);
        x += p.x;
        y += p.y;
    }
    return CGPoint(x / CGFloat(touches_.size()), y / CGFloat(touches_.size()));
}

void UIGestureRecognizer::touchesBegan(const UITouches&, UIEvent*) {}
void UIGestureRecognizer::touchesMoved(const UITouches&, UIEvent*) {}
void UIGestureRecognizer::touchesEnded(const UITouches&, UIEvent*) {}
void UIGestureRecognizer::touchesCancelled(const UITouches&, UIEvent*) {}

void UIGestureRecognizer::attachTouch(const std::shared_ptr<UITouch>& touch) {
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) touches_.push_back(touch);
}

void UIGestureRecognizer::detachTouch(const UITouch* touch) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t.get() == touch; });
    if (it == touches_.end()) return;
    touches_.erase(it);
    if (touches_.empty()) finishSequence();
}

void UIGestureRecognizer::finishSequence() {
    auto self = shared_from_this();
    // A continuous gesture still running when its touches are gone is cancelled.
    if (state_ == State::began || state_ == State::changed) setState(State::cancelled);
    // State is reset directly after any cancel, so returning to possible runs no actions.
    state_ = State::possible;
    reset();
}
