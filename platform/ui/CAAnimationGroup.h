#pragma once
#include "platform/ui/CAAnimation.h"

#include <vector>

// Animations run together on the group's clock: each child is drawn at the
// group's time within its cycle (after the group's timing curve, repeats and
// reversal), and is cut off where the group's duration ends. The group's own
// key path is empty.
class CAAnimationGroup : public CAAnimation {
public:
    static std::shared_ptr<CAAnimationGroup> create();

    std::vector<std::shared_ptr<CAAnimation>> animations;

    // The children's time `elapsed` seconds after the group started.
    double localTime(double elapsed) const;

protected:
    CAAnimationGroup() : CAAnimation(QString()) {}
    // A group draws nothing of its own.
    CAValue valueAtProgress(double progress, const CAValue& model) const override;
};
