/*
 * Builds rotation animations on a layer's transform and adds each one under a fixed key, so a
 * newer one of the same kind replaces the running one. Both are removed from the layer when they
 * finish, and each is returned so the caller can adjust it further.
 */
#include "widgets/CALayerAnim.h"

#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/CALayer.h"

#include <numbers>

std::shared_ptr<CAKeyframeAnimation> CALayerAnim::anim_shake(CALayer& layer,
                                                             const std::vector<double>& angles,
                                                             double duration, quint64 repeatCount) {
    auto animation = CAKeyframeAnimation::create(QStringLiteral("transform.rotation.z"));
    // Each angle becomes one keyframe, spread over `duration` in order.
    for (double angle : angles) animation->values.emplace_back(angle);
    animation->setDuration(duration);
    // The count is a whole number here, but the animation takes a floating repeat count.
    animation->setRepeatCount(double(repeatCount));
    animation->setRemovedOnCompletion(true);
    layer.addAnimation(animation, QStringLiteral("rotation"));
    return animation;
}

std::shared_ptr<CABasicAnimation> CALayerAnim::anim_revers(CALayer& layer, qint64 axis, double duration,
                                                           bool isReverse, quint64 repeatCount,
                                                           const QString&) {
    const QString key = QStringLiteral("reversAnim");
    // The removal happens before the axis is checked, so a bad axis still clears the running
    // animation.
    layer.removeAnimation(key);
    static const char* const axes[] = {"x", "y", "z"};
    if (axis < 0 || axis > 2) return nullptr;
    auto animation =
        CABasicAnimation::create(QStringLiteral("transform.rotation.%1").arg(QLatin1String(axes[axis])));
    animation->fromValue = 0.0;
    animation->toValue = std::numbers::pi / 2;
    animation->setDuration(duration);
    // With autoreverse on, each cycle turns to pi/2 and back to 0.
    animation->setAutoreverses(isReverse);
    animation->setRepeatCount(double(repeatCount));
    animation->setRemovedOnCompletion(true);
    layer.addAnimation(animation, key);
    return animation;
}
