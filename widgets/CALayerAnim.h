#pragma once
#include <QtCore/QtGlobal>

#include <memory>
#include <vector>

class CAKeyframeAnimation;
class CALayer;

// Layer animations the screens add by name.
class CALayerAnim {
public:
    // A shake: "transform.rotation.z" through the angles (radians) over
    // `duration`, `repeatCount` times, removed when done, under the key
    // "rotation" (a running shake is replaced).
    static std::shared_ptr<CAKeyframeAnimation> anim_shake(CALayer& layer, const std::vector<double>& angles,
                                                           double duration, quint64 repeatCount);
};
