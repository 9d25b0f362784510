#pragma once
#include "platform/ui/UIGestureRecognizer.h"

#include <deque>

// Begins once the finger has moved 10 pt; translation and velocity are
// measured in window space and handed out in any view's coordinates (also
// the dragged view's own, which moves meanwhile).
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UIPanGestureRecognizer> create();
    static constexpr CGFloat hysteresis = 10;

    CGPoint translationInView(const UIView* view) const;
    void setTranslation(CGPoint translation, const UIView* view);
    // Points per second.
    CGPoint velocityInView(const UIView* view) const;

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;
    void reset() override;

protected:
    UIPanGestureRecognizer() = default;

private:
    void sample(const UITouch& touch);
    CGPoint start_;
    CGPoint current_;
    struct Sample {
        double time;
        CGPoint point;
    };
    std::deque<Sample> samples_;
};
