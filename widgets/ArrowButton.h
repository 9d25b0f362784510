#pragma once

#include "platform/ui/UIButton.h"

// A button with a small triangle that turns over each time the flag is set.
class ArrowButton : public UIButton {
public:
    static std::shared_ptr<ArrowButton> create(const CGRect& frame = CGRect());

    static constexpr double turnDuration = 0.25;

    bool isExpanded() const { return expanded_; }
    // Turns the triangle by half a turn from where it is, whatever the value:
    // the same value twice turns it back.
    void setIsExpanded(bool expanded);

    CGRect imageRectForContentRect(const CGRect& contentRect) const override;
    void layoutSubviews() override;

protected:
    explicit ArrowButton(const CGRect& frame);

private:
    bool expanded_ = false;
};
