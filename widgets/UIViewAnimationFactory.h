#pragma once
#include "platform/geometry/CGPoint.h"

#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

class CAAnimation;
class CAAnimationGroup;
class CABasicAnimation;
class CAKeyframeAnimation;
class UIView;

// Ready-made layer animations of a view's looks. Each only builds the
// animation; the caller adds it to a layer. All but the rotation stay on
// their last frame (not removed, filling forwards).
class UIViewAnimationFactory {
public:
    // Opacity 1 -> 0 and back over `time`, for ever, easing in.
    static std::shared_ptr<CABasicAnimation> opacityForever_Animation(float time);
    // "transform.translation.x" to `x` over `time`, for ever.
    static std::shared_ptr<CABasicAnimation> moveX(float time, float x);
    // "transform.scale" from `multiple` to `orginMultiple` and back.
    static std::shared_ptr<CABasicAnimation> scale(double multiple, double orginMultiple, float time,
                                                   float repertTimes);
    static std::shared_ptr<CAAnimationGroup> groupAnimation(
        std::vector<std::shared_ptr<CAAnimation>> animations, float time, float repeatTimes);
    // "position" through the path's points, evenly in time, easing in.
    static std::shared_ptr<CAKeyframeAnimation> keyframeAnimation(const std::vector<CGPoint>& path,
                                                                  float time, float repeatTimes);
    // "transform" to a turn by `degree` radians about (0, 0, direction): the
    // direction's sign picks the way, 0 turns nothing. The view is the
    // animation's delegate when it is one.
    static std::shared_ptr<CABasicAnimation> rotation(const std::shared_ptr<UIView>& view, float dur,
                                                      double degree, int direction, int repeatCount);
};
