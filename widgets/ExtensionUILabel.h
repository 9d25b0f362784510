#pragma once

#include "platform/ui/UILabel.h"

// A label that puts its text at the top, middle or bottom of its bounds.
class ExtensionUILabel : public UILabel {
public:
    static std::shared_ptr<ExtensionUILabel> create(const CGRect& frame = CGRect());

    static constexpr int alignTop = 0;
    static constexpr int alignMiddle = 1;
    static constexpr int alignBottom = 2;

    // Any value but top and bottom centres.
    int verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(int alignment);

    CGRect textRectForBounds(const CGRect& bounds, int numberOfLines) const override;
    void drawTextInRect(QPainter& painter, const CGRect& rect) override;

protected:
    explicit ExtensionUILabel(const CGRect& frame);

private:
    int verticalAlignment_ = alignMiddle;
};
