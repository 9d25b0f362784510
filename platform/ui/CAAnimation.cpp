/*
 * Turns elapsed time into the value a keyed layer animation draws. activeDuration gives the span
 * over all cycles, progressAt folds elapsed seconds into one cycle and applies the timing curve,
 * and each subclass's valueAtProgress turns that place into a value, blended by
 * ca_value::interpolate.
 */
#include "platform/ui/CAAnimation.h"

#include "platform/ui/AnimationDriver.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"

#include <cmath>

double CAAnimation::activeDuration() const {
    // A count of 0 or less is one cycle; e.g. duration 0.5, count 3, autoreversing gives 0.5 × 3 ×
    // 2 = 3 s.
    const double cycles = repeatCount_ <= 0 ? 1 : repeatCount_;
    if (std::isinf(cycles)) return cycles;
    return duration_ * cycles * (autoreverses_ ? 2 : 1);
}

double CAAnimation::progressAt(double elapsed) const {
    const double total = activeDuration();
    double local = std::max(0.0, elapsed);
    // At or past the end the place is fixed: 0 when autoreversing, since each cycle comes back,
    // else 1.
    if (local >= total) return media_timing::apply(timing_, autoreverses_ ? 0 : 1);
    const double cycle = duration_ * (autoreverses_ ? 2 : 1);
    local = std::fmod(local, cycle);
    double p = local / duration_;
    // The second half of a reversing cycle runs back: local 1.5 s of a 1 s duration gives p = 0.5.
    if (p > 1) p = 2 - p;  // coming back
    return media_timing::apply(timing_, p);
}

CAValue CAAnimation::valueAt(double elapsed, const CAValue& model) const {
    return valueAtProgress(progressAt(elapsed), model);
}

CAValue ca_value::interpolate(const CAValue& a, const CAValue& b, double t) {
    if (std::holds_alternative<double>(a) && std::holds_alternative<double>(b)) {
        const double x = std::get<double>(a);
        return x + (std::get<double>(b) - x) * t;
    }
    if (std::holds_alternative<CGPoint>(a) && std::holds_alternative<CGPoint>(b)) {
        const CGPoint x = std::get<CGPoint>(a);
        const CGPoint y = std::get<CGPoint>(b);
        return CGPoint(x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t);
    }
    if (std::holds_alternative<CGAffineTransform>(a) && std::holds_alternative<CGAffineTransform>(b)) {
        auto pa = transform_parts::decompose(std::get<CGAffineTransform>(a));
        const auto pb = transform_parts::decompose(std::get<CGAffineTransform>(b));
        for (std::size_t i = 0; i < pa.size(); ++i) pa[i] += (pb[i] - pa[i]) * t;
        return transform_parts::compose(pa);
    }
    // Mixed kinds take the end value whatever t is.
    return b;
}

std::shared_ptr<CABasicAnimation> CABasicAnimation::create(const QString& keyPath) {
    return std::shared_ptr<CABasicAnimation>(new CABasicAnimation(keyPath));
}

CAValue CABasicAnimation::valueAtProgress(double p, const CAValue& model) const {
    const CAValue from = fromValue.value_or(model);
    const CAValue to = toValue.value_or(model);
    return ca_value::interpolate(from, to, p);
}

std::shared_ptr<CAKeyframeAnimation> CAKeyframeAnimation::create(const QString& keyPath) {
    return std::shared_ptr<CAKeyframeAnimation>(new CAKeyframeAnimation(keyPath));
}

CAValue CAKeyframeAnimation::valueAtProgress(double p, const CAValue& model) const {
    if (values.empty()) return model;
    if (values.size() == 1) return values.front();
    const std::size_t n = values.size();
    auto timeOf = [&](std::size_t i) {
        // Key times count only when there is exactly one per value; otherwise value i sits at
        // i/(n−1), e.g. 0, 0.5 and 1 for three values.
        return keyTimes.size() == n ? keyTimes[i] : double(i) / double(n - 1);
    };
    if (p <= timeOf(0)) return values.front();
    for (std::size_t i = 1; i < n; ++i) {
        const double t0 = timeOf(i - 1);
        const double t1 = timeOf(i);
        if (p <= t1) {
            const double span = t1 - t0;
            // E.g. key times 0, 0.2, 1 and p 0.6 give t = 0.4/0.8 = 0.5 between the last two
            // values; equal key times jump straight to the later value.
            return ca_value::interpolate(values[i - 1], values[i], span > 0 ? (p - t0) / span : 1);
        }
    }
    return values.back();
}
