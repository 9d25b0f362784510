#pragma once
#include "platform/ui/UIGestureRecognizer.h"

class Timer;

// Begins once a finger has stayed down `minimumPressDuration` seconds (run-loop
// timer, so virtual time drives it) within `allowableMovement` points; then
// reports changed on moves and ended on lift.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UILongPressGestureRecognizer> create();
    ~UILongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    CGFloat allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(CGFloat points) { allowableMovement_ = points; }

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;
    void reset() override;

protected:
    UILongPressGestureRecognizer() = default;

private:
    void stopTimer();
    double minimumPressDuration_ = 0.5;
    CGFloat allowableMovement_ = 10;
    CGPoint start_;
    std::shared_ptr<Timer> timer_;
};
