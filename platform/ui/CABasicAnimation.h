#pragma once
#include "platform/ui/CAAnimation.h"

// From one value to another; an unset from-value starts at the model value.
class CABasicAnimation : public CAAnimation {
public:
    static std::shared_ptr<CABasicAnimation> create(const QString& keyPath);

    std::optional<CAValue> fromValue;
    std::optional<CAValue> toValue;

protected:
    explicit CABasicAnimation(const QString& keyPath) : CAAnimation(keyPath) {}
    CAValue valueAtProgress(double progress, const CAValue& model) const override;
};
