#pragma once
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIPanGestureRecognizer.h"

#include <optional>

// The pan of the screenshot swipe-back. It remembers where, when and in which
// event its touch began, and gives up when the first moves come late: a
// finger that rests before moving is not a swipe.
class MLPanGestureRecognizer : public UIPanGestureRecognizer {
public:
    static std::shared_ptr<MLPanGestureRecognizer> create();
    // Longest pause between touch-down and a move of a pan still undecided.
    static constexpr double kMaxStartDelay = 0.3;

    const UIEvent* event() const { return event_ ? &*event_ : nullptr; }
    // In the recogniser's view.
    CGPoint beganLocation() const { return beganLocation_; }
    double beganTime() const { return beganTime_; }
    // The began location in `view` (null: the window).
    CGPoint beganLocationInView(const UIView* view) const;

    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void reset() override;

protected:
    MLPanGestureRecognizer() = default;

private:
    std::optional<UIEvent> event_;
    CGPoint beganLocation_;
    double beganTime_ = 0;
};
