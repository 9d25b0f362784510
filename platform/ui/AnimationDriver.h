#pragma once
// Internal to the view layer: the state behind view and layer animations and
// the one per-frame driver that keeps shown windows repainting while anything
// moves. Screens use UIView::animate, CALayer and CADisplayLink instead.
#include "platform/geometry/CGAffineTransform.h"
#include "platform/ui/CAMediaTiming.h"

#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CAAnimation;
class Timer;
class UIView;

namespace transform_parts {
// tx, ty, rotation, x scale, y scale, shear: a transform as parts that blend
// smoothly (rotation keeps turning instead of shrinking through zero).
using Parts = std::array<double, 6>;
Parts decompose(const CGAffineTransform& t);
CGAffineTransform compose(const Parts& p);
}  // namespace transform_parts

enum class AnimatedProperty { center, bounds, transform, alpha, backgroundColor };

// One UIView::animate call: its completion runs once, at delay + duration, or
// early with finished = false when its animations are cut short. Only its
// timer's tick (or the queued finish) owns it; the group and the layers it
// moves point back weakly, since its completion often holds the animated view
// and a cleared run loop would otherwise leave that view in a cycle.
struct AnimationGroup {
    std::function<void(bool)> completion;
    std::weak_ptr<Timer> timer;
    bool done = false;
    void finish(bool finished);
    void cutShort();
};

// A view property change being shown: additive, the drawn value is the model
// minus what is left of each running change, so a new change starts from
// what is on screen.
struct PropertyAnimation {
    AnimatedProperty property;
    std::array<double, 6> delta{};
    double begin = 0;
    double duration = 0;
    CAMediaTimingFunction curve = CAMediaTimingFunction::easeInEaseOut;
    std::weak_ptr<AnimationGroup> group;  // gone once finished
    // 1 before the start, 0 at and after the end.
    double remaining(double now) const;
};

struct KeyedAnimation {
    QString key;
    std::shared_ptr<CAAnimation> animation;
    double begin = 0;
    std::shared_ptr<Timer> endTimer;
};

struct LayerAnimationState {
    std::vector<PropertyAnimation> properties;
    std::vector<KeyedAnimation> keyed;
    bool empty() const { return properties.empty() && keyed.empty(); }
};

class AnimationDriver {
public:
    struct Context {
        double duration = 0;
        double delay = 0;
        CAMediaTimingFunction curve = CAMediaTimingFunction::easeInEaseOut;
        std::shared_ptr<AnimationGroup> group;
    };

    static void run(double duration, double delay, CAMediaTimingFunction curve,
                    const std::function<void()>& changes, std::function<void(bool)> completion);
    static void runWithoutAnimation(const std::function<void()>& changes);
    static bool enabled();
    static void setEnabled(bool enabled);

    // Whether setters should record what they change.
    static bool capturing();
    static void record(UIView& view, AnimatedProperty property, const std::array<double, 6>& from,
                       const std::array<double, 6>& to);
    // Keeps the view's window repainting each frame while it animates.
    static void track(UIView& view);
    // Whether a view animation or a layer animation with an end has begun
    // and not ended. Repeating layer animations (spinners) never end and
    // those still waiting out a delay (a toast's later fade) do not count.
    static bool moving();

private:
    static void tick();
};
