/*
 * Keeps a view's layer look and the animations of what it draws. Look setters store the value and
 * ask for a redraw; position and masking forward to the view. Keyed animations get an end timer
 * when finite, which calls endKeyed; removeAnimation drops one by key and reports not-finished on
 * the next turn; cutShortAnimations drops those and the view's property animations. presentation()
 * starts from the view's model values, subtracts what remains of each property animation, then
 * applies the keyed ones in the order added.
 */
#include "platform/ui/CALayer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AnimationDriver.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>

CALayer::CALayer(UIView& view) : view_(view) {}

CALayer::~CALayer() {
    if (!animations_) return;
    // Pending end timers are stopped; their closures point at this layer without holding it.
    for (auto& k : animations_->keyed) {
        if (k.endTimer) k.endTimer->invalidate();
    }
}

void CALayer::setCornerRadius(CGFloat r) {
    if (r == cornerRadius_) return;
    cornerRadius_ = r;
    view_.setNeedsDisplay();
}

bool CALayer::masksToBounds() const {
    return view_.clipsToBounds();
}
void CALayer::setMasksToBounds(bool m) {
    view_.setClipsToBounds(m);
}

void CALayer::setBorderWidth(CGFloat w) {
    if (w == borderWidth_) return;
    borderWidth_ = w;
    view_.setNeedsDisplay();
}

void CALayer::setBorderColor(const UIColor& c) {
    if (c == borderColor_) return;
    borderColor_ = c;
    view_.setNeedsDisplay();
}

void CALayer::setAnchorPoint(CGPoint anchorPoint) {
    if (anchorPoint == anchorPoint_) return;
    anchorPoint_ = anchorPoint;
    // The anchor moves the drawn frame within the parent, so the parent is asked to redraw.
    if (view_.superview_) view_.superview_->invalidateDisplay();
}

CGPoint CALayer::position() const {
    return view_.center();
}
void CALayer::setPosition(CGPoint position) {
    view_.setCenter(position);
}

LayerAnimationState& CALayer::animationState() {
    // Made on first use, so layers that never animate carry no state.
    if (!animations_) animations_ = std::make_unique<LayerAnimationState>();
    return *animations_;
}

// ---- Keyed animations

void CALayer::addAnimation(std::shared_ptr<CAAnimation> animation, const QString& key) {
    if (!animation) return;
    // Replacing: the old animation under this key hears did-stop, not finished, on the next turn.
    removeAnimation(key);
    auto& st = animationState();
    KeyedAnimation k;
    k.key = key;
    k.animation = animation;
    k.begin = Clock::now();
    const double total = animation->activeDuration();
    // Only a finite span gets an end timer; one repeating forever stays until removed.
    if (std::isfinite(total)) {
        auto* self = this;
        std::weak_ptr<CAAnimation> weak = animation;
        std::weak_ptr<void> alive = view_.weak_from_this();
        // A view not held by a shared pointer gives an expired handle from the start, so owned is
        // false and the timer skips the alive check.
        const bool owned = !alive.expired();
        k.endTimer = Timer::scheduled(total,
                                      [self, key, weak, alive, owned](Timer&) {
                                          if (owned && alive.expired()) return;
                                          auto a = weak.lock();
                                          // endKeyed matches the animation pointer too, so this
                                          // timer cannot end a newer animation added under the
                                          // same key.
                                          if (a) self->endKeyed(key, a.get());
                                      },
                                      {.repeats = false, .mode = RunLoopMode::Common});
    }
    st.keyed.push_back(std::move(k));
    // Start is told on a later turn, not inside addAnimation.
    MainQueue::async([animation] {
        if (auto d = animation->delegate()) d->animationDidStart(*animation);
    });
    AnimationDriver::track(view_);
}

void CALayer::endKeyed(const QString& key, const CAAnimation* animation) {
    if (!animations_) return;
    auto& keyed = animations_->keyed;
    auto it = std::find_if(keyed.begin(), keyed.end(), [&](const KeyedAnimation& k) {
        return k.key == key && k.animation.get() == animation;
    });
    if (it == keyed.end()) return;
    // Held so the animation outlives its erased entry for the delegate call.
    auto a = it->animation;
    // With no timer the entry no longer counts as running, so a kept entry removed later hears no
    // second did-stop.
    it->endTimer.reset();
    // An animation not removed on completion stays listed; with fill mode forwards presentation
    // keeps drawing its end value.
    if (a->isRemovedOnCompletion()) keyed.erase(it);
    view_.setNeedsDisplay();
    if (auto d = a->delegate()) d->animationDidStop(*a, true);
}

void CALayer::removeAnimation(const QString& key) {
    if (!animations_) return;
    auto& keyed = animations_->keyed;
    // Only the first match goes; addAnimation keeps keys unique by removing first.
    auto it = std::find_if(keyed.begin(), keyed.end(), [&](const KeyedAnimation& k) { return k.key == key; });
    if (it == keyed.end()) return;
    auto a = it->animation;
    // Running: its end timer has not fired, or it never ends.
    const bool running = it->endTimer || !std::isfinite(a->activeDuration());
    if (it->endTimer) it->endTimer->invalidate();
    keyed.erase(it);
    view_.setNeedsDisplay();
    // Told on the next turn, so that a delegate that adds the animation again
    // on stop sees the state its remover left.
    if (running) {
        MainQueue::async([a] {
            if (auto d = a->delegate()) d->animationDidStop(*a, false);
        });
    }
}

void CALayer::removeAllAnimations() {
    cutShortAnimations();
}

void CALayer::cutShortAnimations() {
    if (!animations_) return;
    // Keys are copied first because each removal erases from the list.
    QStringList keys = animationKeys();
    for (const auto& key : keys) removeAnimation(key);
    auto props = std::move(animations_->properties);
    // Taken out and cleared before any group is told, so what the groups do cannot touch the
    // vector being walked.
    animations_->properties.clear();
    for (auto& p : props) {
        if (auto group = p.group.lock()) group->cutShort();
    }
    view_.setNeedsDisplay();
}

std::shared_ptr<CAAnimation> CALayer::animationForKey(const QString& key) const {
    if (!animations_) return nullptr;
    for (const auto& k : animations_->keyed) {
        if (k.key == key) return k.animation;
    }
    return nullptr;
}

QStringList CALayer::animationKeys() const {
    QStringList keys;
    if (!animations_) return keys;
    for (const auto& k : animations_->keyed) keys << k.key;
    return keys;
}

bool CALayer::isAnimating() const {
    if (!animations_) return false;
    const double now = Clock::now();
    // Before its start remaining is 1, so a delayed property change already counts.
    if (std::any_of(animations_->properties.begin(), animations_->properties.end(),
                    [&](const PropertyAnimation& p) { return p.remaining(now) > 0; })) {
        return true;
    }
    return std::any_of(animations_->keyed.begin(), animations_->keyed.end(), [&](const KeyedAnimation& k) {
        // A keyed animation counts until its span ends; one repeating forever always counts.
        return now - k.begin < k.animation->activeDuration();
    });
}

// ---- Presentation

namespace {
// A turn about the layer's own x or y axis, seen from straight ahead with no
// perspective: the other axis shrinks by the cosine.
CGAffineTransform caLayerSquashed(const CGAffineTransform& shown, bool aboutX, double angle) {
    const double c = std::cos(angle);
    // The other axis is scaled by cos(angle) before the shown transform: a quarter turn flattens
    // it, a half turn flips it.
    return (aboutX ? CGAffineTransform::makeScale(1, c) : CGAffineTransform::makeScale(c, 1)).concat(shown);
}

// What one keyed animation (a group: each of its children) does to the drawing.
void caLayerDrawKeyed(const CAAnimation& a, double elapsed, CALayer::Presentation& p,
                      CGAffineTransform& shown) {
    // Children run on the group's local time and follow the same past-the-end rule as top-level
    // entries.
    if (const auto* group = dynamic_cast<const CAAnimationGroup*>(&a)) {
        const double local = group->localTime(elapsed);
        for (const auto& child : group->animations) {
            if (!child) continue;
            const bool ended = local >= child->activeDuration();
            if (ended && !(child->fillMode() == CAFillMode::forwards && !child->isRemovedOnCompletion()))
                continue;
            caLayerDrawKeyed(*child, local, p, shown);
        }
        return;
    }
    const QString path = a.keyPath();
    auto number = [&](double model) {
        const CAValue value = a.valueAt(elapsed, CAValue(model));
        // A non-number value leaves the model number as it was.
        return std::holds_alternative<double>(value) ? std::get<double>(value) : model;
    };
    if (path == QLatin1String("transform")) {
        // Unset from- or to-values take the transform drawn so far, including earlier entries.
        const CAValue value = a.valueAt(elapsed, CAValue(shown));
        if (std::holds_alternative<CGAffineTransform>(value)) shown = std::get<CGAffineTransform>(value);
    } else if (path == QLatin1String("transform.rotation.z") || path == QLatin1String("transform.rotation")) {
        auto pp = transform_parts::decompose(shown);
        // Only the rotation part changes; translation and scale stay.
        pp[2] = number(pp[2]);
        shown = transform_parts::compose(pp);
    } else if (path == QLatin1String("transform.rotation.x") ||
               path == QLatin1String("transform.rotation.y")) {
        // Turns about x or y start from 0, not from the drawing, and squash rather than replace a
        // part.
        shown = caLayerSquashed(shown, path.endsWith(QLatin1Char('x')), number(0));
    } else if (path == QLatin1String("transform.scale")) {
        auto pp = transform_parts::decompose(shown);
        // Uniform: the x scale is the base and both scales take the result.
        pp[3] = pp[4] = number(pp[3]);
        shown = transform_parts::compose(pp);
    } else if (path == QLatin1String("transform.translation.x")) {
        auto pp = transform_parts::decompose(shown);
        pp[0] = number(pp[0]);
        shown = transform_parts::compose(pp);
    } else if (path == QLatin1String("opacity")) {
        p.alpha = std::clamp(number(p.alpha), 0.0, 1.0);
    } else if (path == QLatin1String("position")) {
        const CAValue value = a.valueAt(elapsed, CAValue(p.center));
        if (std::holds_alternative<CGPoint>(value)) p.center = std::get<CGPoint>(value);
    }
}
}  // namespace

CGRect CALayer::Presentation::frame() const {
    const CGFloat w = bounds.size.width;
    const CGFloat h = bounds.size.height;
    // The anchor point sits at the origin while transforming, then the box moves to the centre: a
    // 100×40 box with the default anchor starts at (-50, -20).
    return transform.apply(CGRect(-anchorPoint.x * w, -anchorPoint.y * h, w, h)).offsetBy(center.x, center.y);
}

CALayer::Presentation CALayer::presentation() const {
    const UIView& v = view_;
    Presentation p{v.center_, v.bounds_, v.transform_, v.alpha_, v.backgroundColor_, anchorPoint_};
    if (!animations_ || animations_->empty()) return p;
    const double now = Clock::now();
    std::array<double, 6> center{}, bounds{}, transform{}, alpha{}, colour{};
    bool anyTransform = false;
    bool anyColour = false;
    for (const auto& a : animations_->properties) {
        const double left = a.remaining(now);
        // Each running change adds its delta times what is left; ended ones add nothing.
        if (left <= 0) continue;
        std::array<double, 6>* target = nullptr;
        switch (a.property) {
            case AnimatedProperty::center:
                target = &center;
                break;
            case AnimatedProperty::bounds:
                target = &bounds;
                break;
            case AnimatedProperty::transform:
                target = &transform;
                anyTransform = true;
                break;
            case AnimatedProperty::alpha:
                target = &alpha;
                break;
            case AnimatedProperty::backgroundColor:
                target = &colour;
                anyColour = true;
                break;
        }
        // Slots used: centre x, y; bounds origin and size; alpha slot 0; colour red, green, blue,
        // alpha; transform all six parts.
        for (std::size_t i = 0; i < 6; ++i) (*target)[i] += a.delta[i] * left;
    }
    // Drawn = model − what is left: a centre moved from 0 to 100 with 30% left draws 100 − 30 =
    // 70.
    p.center = CGPoint(p.center.x - center[0], p.center.y - center[1]);
    p.bounds = CGRect(p.bounds.origin.x - bounds[0], p.bounds.origin.y - bounds[1],
                      p.bounds.size.width - bounds[2], p.bounds.size.height - bounds[3]);
    p.alpha = std::clamp(p.alpha - alpha[0], 0.0, 1.0);
    // A nil background stays nil while a colour change runs.
    if (anyColour && !p.backgroundColor.isNil()) {
        const UIColor& c = p.backgroundColor;
        auto ch = [](double x) { return std::clamp(x, 0.0, 1.0); };
        p.backgroundColor = UIColor::colorWithRed(ch(c.red() - colour[0]), ch(c.green() - colour[1]),
                                                  ch(c.blue() - colour[2]), ch(c.alpha() - colour[3]));
    }
    auto parts = transform_parts::decompose(p.transform);
    bool partsChanged = false;
    if (anyTransform) {
        for (std::size_t i = 0; i < 6; ++i) parts[i] -= transform[i];
        partsChanged = true;
    }
    // Without a transform animation the model matrix is kept as is rather than round-tripped
    // through its parts.
    CGAffineTransform shown = partsChanged ? transform_parts::compose(parts) : p.transform;
    for (const auto& k : animations_->keyed) {
        const CAAnimation& a = *k.animation;
        const double elapsed = now - k.begin;
        const bool ended = elapsed >= a.activeDuration();
        // Past its end an entry draws only if it fills forwards and is kept; otherwise the model
        // shows even before endKeyed erases it.
        if (ended && !(a.fillMode() == CAFillMode::forwards && !a.isRemovedOnCompletion())) continue;
        caLayerDrawKeyed(a, elapsed, p, shown);
    }
    p.transform = shown;
    return p;
}
