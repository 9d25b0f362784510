/*
 * Gives a group no drawn value of its own and puts its children on its clock: cycle progress times
 * duration.
 */
#include "platform/ui/CAAnimationGroup.h"

std::shared_ptr<CAAnimationGroup> CAAnimationGroup::create() {
    return std::shared_ptr<CAAnimationGroup>(new CAAnimationGroup());
}

CAValue CAAnimationGroup::valueAtProgress(double, const CAValue& model) const {
    return model;
}

double CAAnimationGroup::localTime(double elapsed) const {
    return progressAt(elapsed) * duration();
}
