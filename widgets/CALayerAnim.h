#pragma once
#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

class CABasicAnimation;
class CAKeyframeAnimation;
class CALayer;
class QString;

// Layer animations the screens add by name.
class CALayerAnim {
public:
    // A shake: "transform.rotation.z" through the angles (radians) over
    // `duration`, `repeatCount` times, removed when done, under the key
    // "rotation" (a running shake is replaced).
    static std::shared_ptr<CAKeyframeAnimation> anim_shake(CALayer& layer, const std::vector<double>& angles,
                                                           double duration, quint64 repeatCount);
    // A quarter turn, 0 -> pi/2, about x, y or z for the axis 0, 1 or 2
    // ("transform.rotation.x" ...), removed when done, under the key
    // "reversAnim" in place of the one running there. Another axis removes
    // the running one and adds nothing (null). The timing name is not used.
    static std::shared_ptr<CABasicAnimation> anim_revers(CALayer& layer, qint64 axis, double duration,
                                                         bool isReverse, quint64 repeatCount,
                                                         const QString& timingFuncName);
};
