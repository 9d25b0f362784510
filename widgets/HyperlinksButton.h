#pragma once

#include "platform/ui/UIButton.h"

// A button drawn like a link: a line under its title, just below the
// baseline, from the title's left edge to its right edge.
class HyperlinksButton : public UIButton {
public:
    static std::shared_ptr<HyperlinksButton> create(const CGRect& frame = CGRect());

    // The underline's colour; none draws it in the default stroke colour.
    UIColor lineColor() const { return lineColor_; }
    void setLineColor(const UIColor& color);

    void drawRect(QPainter& painter) override;

protected:
    explicit HyperlinksButton(const CGRect& frame);

private:
    UIColor lineColor_;
};
