#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/geometry/CGAffineTransform.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/CAMediaTiming.h"

#include <QtCore/QString>

#include <limits>
#include <memory>
#include <optional>
#include <variant>

class CAAnimation;

// Told when a layer animation starts (on the next turn after it was added)
// and when it stops: finished is false when it was removed or replaced
// before its end. Held weakly.
class CAAnimationDelegate {
public:
    virtual ~CAAnimationDelegate() = default;
    virtual Implemented animationDidStart(CAAnimation&) { return Implemented::no; }
    virtual Implemented animationDidStop(CAAnimation&, bool /*finished*/) { return Implemented::no; }
};

// A value a layer animation moves: a number for the rotations, scale,
// translation x and opacity, a transform for "transform", a point for
// "position".
using CAValue = std::variant<double, CGAffineTransform, CGPoint>;

enum class CAFillMode { removed, forwards };

// A keyed animation of what a layer draws (see CALayer::addAnimation). It
// changes only the drawing, never the view's model values.
class CAAnimation {
public:
    virtual ~CAAnimation() = default;

    static constexpr double repeatForever = std::numeric_limits<double>::infinity();

    QString keyPath() const { return keyPath_; }
    double duration() const { return duration_; }
    void setDuration(double d) { duration_ = d > 0 ? d : 0.25; }
    // Cycles to run; 0 and 1 both mean once.
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool a) { autoreverses_ = a; }
    CAMediaTimingFunction timingFunction() const { return timing_; }
    void setTimingFunction(CAMediaTimingFunction f) { timing_ = f; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool r) { removedOnCompletion_ = r; }
    CAFillMode fillMode() const { return fillMode_; }
    void setFillMode(CAFillMode f) { fillMode_ = f; }
    std::shared_ptr<CAAnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CAAnimationDelegate> d) { delegate_ = std::move(d); }

    // Seconds from start to end over every cycle; infinite when repeating forever.
    double activeDuration() const;
    // The drawn value `elapsed` seconds after the start; `model` is the value
    // the key path has without the animation. Past the end: the final value.
    CAValue valueAt(double elapsed, const CAValue& model) const;
    // Where `elapsed` seconds after the start falls in a cycle, 0...1 after
    // the timing curve (coming back when autoreversing). Past the end: the
    // final place.
    double progressAt(double elapsed) const;

protected:
    explicit CAAnimation(QString keyPath) : keyPath_(std::move(keyPath)) {}
    // The value at `progress` 0...1 of one cycle (after the timing curve).
    virtual CAValue valueAtProgress(double progress, const CAValue& model) const = 0;

private:
    QString keyPath_;
    double duration_ = 0.25;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    CAMediaTimingFunction timing_ = CAMediaTimingFunction::defaultTiming;
    bool removedOnCompletion_ = true;
    CAFillMode fillMode_ = CAFillMode::removed;
    std::weak_ptr<CAAnimationDelegate> delegate_;
};

namespace ca_value {
// Linear blend; numbers with numbers, points with points, transforms through
// their parts (translation, rotation, scale, shear). Mixed kinds give `b`.
CAValue interpolate(const CAValue& a, const CAValue& b, double t);
}  // namespace ca_value
