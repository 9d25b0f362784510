#pragma once
#include "platform/ui/CAAnimation.h"

#include <vector>

// Through a list of values. Without key times the values are spread evenly;
// key times (0...1, one per value, rising) place them. One value holds it.
class CAKeyframeAnimation : public CAAnimation {
public:
    static std::shared_ptr<CAKeyframeAnimation> create(const QString& keyPath);

    std::vector<CAValue> values;
    std::vector<double> keyTimes;

protected:
    explicit CAKeyframeAnimation(const QString& keyPath) : CAAnimation(keyPath) {}
    CAValue valueAtProgress(double progress, const CAValue& model) const override;
};
