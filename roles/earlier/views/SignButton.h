#pragma once
#include "platform/ui/UIButton.h"

class PieChartView;

// A round button painted by a pie chart: the ring around its title shows how
// far the current sign-in run has come. The title fills the content rect.
class SignButton : public UIButton {
public:
    static std::shared_ptr<SignButton> create(const CGRect& frame = CGRect());
    ~SignButton() override;

    // The paint: one full turn from the left, outer radius 120, no hole.
    void setup();
    PieChartView* pie() const { return pie_.get(); }

    CGRect titleRectForContentRect(const CGRect& contentRect) const override;
    void layoutSubviews() override;

protected:
    explicit SignButton(const CGRect& frame);

private:
    std::shared_ptr<PieChartView> pie_;
};
