/*
 * Builds Core Animation objects for opacity, x translation, scale, groups, keyframed position and
 * rotation. Each factory creates the animation for a key path, sets its values, timing and repeat
 * count, and returns it without adding it to any layer. Every factory but rotation ends by calling
 * factoryKeepLastFrame, so those animations stay on their final frame.
 */
#include "widgets/UIViewAnimationFactory.h"

#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIView.h"

namespace {
// What every factory here but the rotation shares: kept on its last frame.
void factoryKeepLastFrame(CAAnimation& animation) {
    // Both settings are needed: an animation left in place but not filling forwards, or filling
    // forwards but removed, would not keep showing its last frame.
    animation.setRemovedOnCompletion(false);
    animation.setFillMode(CAFillMode::forwards);
}
}  // namespace

std::shared_ptr<CABasicAnimation> UIViewAnimationFactory::opacityForever_Animation(float time) {
    auto animation = CABasicAnimation::create(QStringLiteral("opacity"));
    // With autoreverses, one cycle fades out over `time` and back over `time` again, so each blink
    // lasts 2 × time before it repeats.
    animation->fromValue = 1.0;
    animation->toValue = 0.0;
    animation->setAutoreverses(true);
    animation->setDuration(time);
    animation->setRepeatCount(CAAnimation::repeatForever);
    factoryKeepLastFrame(*animation);
    animation->setTimingFunction(CAMediaTimingFunction::easeIn);
    return animation;
}

std::shared_ptr<CABasicAnimation> UIViewAnimationFactory::moveX(float time, float x) {
    auto animation = CABasicAnimation::create(QStringLiteral("transform.translation.x"));
    // No fromValue is set, so the move starts from the layer's current translation.
    animation->toValue = double(x);
    animation->setDuration(time);
    animation->setRepeatCount(CAAnimation::repeatForever);
    factoryKeepLastFrame(*animation);
    return animation;
}

std::shared_ptr<CABasicAnimation> UIViewAnimationFactory::scale(double multiple, double orginMultiple,
                                                                float time, float repertTimes) {
    auto animation = CABasicAnimation::create(QStringLiteral("transform.scale"));
    // The scale starts at `multiple`, runs to `orginMultiple`, then reverses; repertTimes counts
    // these there-and-back cycles.
    animation->fromValue = multiple;
    animation->toValue = orginMultiple;
    animation->setAutoreverses(true);
    animation->setDuration(time);
    animation->setRepeatCount(repertTimes);
    factoryKeepLastFrame(*animation);
    return animation;
}

std::shared_ptr<CAAnimationGroup> UIViewAnimationFactory::groupAnimation(
    std::vector<std::shared_ptr<CAAnimation>> animations, float time, float repeatTimes) {
    auto group = CAAnimationGroup::create();
    // The animations are moved into the group; the group's own duration and repeat count govern
    // how they run together.
    group->animations = std::move(animations);
    group->setDuration(time);
    group->setRepeatCount(repeatTimes);
    factoryKeepLastFrame(*group);
    return group;
}

std::shared_ptr<CAKeyframeAnimation> UIViewAnimationFactory::keyframeAnimation(
    const std::vector<CGPoint>& path, float time, float repeatTimes) {
    auto animation = CAKeyframeAnimation::create(QStringLiteral("position"));
    // Each point becomes one keyframe value in path order; an empty path gives an animation with
    // no values.
    for (const CGPoint& point : path) animation->values.emplace_back(point);
    animation->setAutoreverses(false);
    animation->setTimingFunction(CAMediaTimingFunction::easeIn);
    animation->setDuration(time);
    animation->setRepeatCount(repeatTimes);
    factoryKeepLastFrame(*animation);
    return animation;
}

std::shared_ptr<CABasicAnimation> UIViewAnimationFactory::rotation(const std::shared_ptr<UIView>& view,
                                                                   float dur, double degree, int direction,
                                                                   int repeatCount) {
    auto animation = CABasicAnimation::create(QStringLiteral("transform"));
    // Only the sign of direction counts: degree 1.5 with direction 3 gives 1.5, with -2 gives
    // -1.5, with 0 gives 0.
    const double turn = direction > 0 ? degree : direction < 0 ? -degree : 0;
    animation->toValue = CGAffineTransform::makeRotation(turn);
    animation->setDuration(dur);
    animation->setAutoreverses(false);
    animation->setRepeatCount(repeatCount);
    // Only the forwards fill is set here; removal on completion is left at its default.
    animation->setFillMode(CAFillMode::forwards);
    // The cast succeeds only when the view's class also derives from CAAnimationDelegate;
    // otherwise the animation gets no delegate.
    if (auto delegate = std::dynamic_pointer_cast<CAAnimationDelegate>(view))
        animation->setDelegate(delegate);
    return animation;
}
