#include "widgets/CALayerAnim.h"

#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/CALayer.h"

std::shared_ptr<CAKeyframeAnimation> CALayerAnim::anim_shake(CALayer& layer, const std::vector<double>& angles,
                                                             double duration, quint64 repeatCount) {
    auto animation = CAKeyframeAnimation::create(QStringLiteral("transform.rotation.z"));
    for (double angle : angles) animation->values.emplace_back(angle);
    animation->setDuration(duration);
    animation->setRepeatCount(double(repeatCount));
    animation->setRemovedOnCompletion(true);
    layer.addAnimation(animation, QStringLiteral("rotation"));
    return animation;
}
