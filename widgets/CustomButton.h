#pragma once
#include "platform/ui/UIButton.h"

#include <QtCore/QtGlobal>

#include <memory>

// The item button of MJHorizMenu: when selected it shows a red line, an
// underline (type 0) or a bar at its left edge (type 1). The line is placed
// when the selection changes and does not follow later size changes.
class CustomButton : public UIButton {
public:
    enum LineViewType : quint64 { underline = 0, leftBar = 1 };

    static std::shared_ptr<CustomButton> create(const CGRect& frame = CGRect());

    quint64 lineViewType() const { return lineViewType_; }
    void setLineViewType(quint64 type) { lineViewType_ = type; }
    // Made on first use, with a zero frame.
    UIView* lineView();

    void setSelected(bool selected) override;

    // A 1 x 1 image of the colour.
    static UIImage createImageWithColor(const UIColor& color);

    static constexpr CGFloat lineThickness = 2;

protected:
    explicit CustomButton(const CGRect& frame) : UIButton(frame) {}

private:
    quint64 lineViewType_ = underline;
    std::shared_ptr<UIView> lineView_;
};
