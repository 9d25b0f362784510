/*
 * Draws a red selection line on a button. setSelected adds it when the button is selected and
 * removes it otherwise; the line is made lazily and placed from the bounds at that moment.
 */
#include "widgets/CustomButton.h"

#include "widgets/Palette.h"

std::shared_ptr<CustomButton> CustomButton::create(const CGRect& frame) {
    return std::shared_ptr<CustomButton>(new CustomButton(frame));
}

UIView* CustomButton::lineView() {
    // One line is made per button and reused on every selection.
    if (!lineView_) {
        lineView_ = UIView::create(CGRect());
        lineView_->setBackgroundColor(palette::selectionRed());
    }
    return lineView_.get();
}

void CustomButton::setSelected(bool selected) {
    // The base class updates its selected state before the line is placed.
    UIButton::setSelected(selected);
    UIView* line = lineView();
    if (!selected) {
        line->removeFromSuperview();
        return;
    }
    const CGSize size = bounds().size;
    if (lineViewType_ == underline) {
        // A 100 x 40 button gets a line at y 38, 100 wide and 2 high.
        line->setFrame(CGRect(0, size.height - lineThickness, size.width, lineThickness));
    } else if (lineViewType_ == leftBar) {
        line->setFrame(CGRect(0, 0, lineThickness, size.height));
    }
    // Any other type leaves the frame as it was, zero on first use, but the line is still added.
    addSubview(lineView_);
}

UIImage CustomButton::createImageWithColor(const UIColor& color) {
    // The scale of 1 makes the image exactly one pixel.
    return UIImage::imageWithColor(color.toQColor(), CGSize(1, 1), 1);
}
