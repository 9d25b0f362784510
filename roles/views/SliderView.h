#pragma once
#include "platform/ui/UIControl.h"
#include "shell/contracts/SliderScreen.h"

#include <functional>

class UIButton;

// Slide to confirm: a round knob dragged along a translucent track. Let go
// right of the middle it runs to the end and reports YES, left of it runs
// back and reports NO; exactly in the middle it stays and reports nothing.
class SliderView : public UIControl, public SliderScreen {
public:
    // The knob is as wide and high as the control is high at this moment.
    static std::shared_ptr<SliderView> create(const CGRect& frame);
    // Made by name: a screen-wide track 60 pt high, for the caller to place.
    static std::shared_ptr<SliderView> create();
    ~SliderView() override;

    static constexpr double kRunDuration = 0.25;

    std::function<void(bool completed)> slideCompleteHandler;

    UIButton* circleButton() const { return circleButton_.get(); }
    UIView* containerView() const { return containerView_.get(); }

    double value() const { return value_; }
    // Not clamped: the knob runs to (width - knob width) * value.
    void setValue(double value) override;

    void layoutSubviews() override;
    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;

protected:
    explicit SliderView(const CGRect& frame);

private:
    void loadUI();
    void runKnobTo(CGFloat x, std::function<void()> then);

    double value_ = 0;
    std::shared_ptr<UIButton> circleButton_;
    std::shared_ptr<UIView> containerView_;
};
