#pragma once
#include "platform/ui/UIGestureRecognizer.h"

namespace UISwipeGestureRecognizerDirection {
enum : unsigned { right = 1 << 0, left = 1 << 1, up = 1 << 2, down = 1 << 3 };
}

// A quick stroke: recognised once the finger has gone `minimumDistance` in an
// allowed direction, no more than half as far sideways, within
// `maximumDuration` seconds.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UISwipeGestureRecognizer> create();
    bool isDiscrete() const override { return true; }

    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    static constexpr CGFloat minimumDistance = 50;
    static constexpr double maximumDuration = 0.5;

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    UISwipeGestureRecognizer() = default;

private:
    unsigned direction_ = UISwipeGestureRecognizerDirection::right;
    CGPoint start_;
    double startTime_ = 0;
};
