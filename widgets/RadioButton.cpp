/*
 * Places a button's image and title by overriding the two content-rect hooks; both use the frame
 * width rather than the content rect's.
 */
#include "widgets/RadioButton.h"

std::shared_ptr<RadioButton> RadioButton::create(const CGRect& frame) {
    return std::shared_ptr<RadioButton>(new RadioButton(frame));
}

RadioButton::RadioButton(const CGRect& frame) : UIButton(frame) {
    setAdjustsImageWhenHighlighted(false);
}

CGRect RadioButton::imageRectForContentRect(const CGRect& contentRect) const {
    const CGFloat c = contentRect.size.height;
    const CGFloat w = frame().size.width;
    // E.g. content height 40 and width 200 put a 20×20 image at (170, 10) and leave the title 160
    // wide.
    return CGRect(w - 0.75 * c, 0.25 * c, 0.5 * c, 0.5 * c);
}

CGRect RadioButton::titleRectForContentRect(const CGRect& contentRect) const {
    const CGFloat c = contentRect.size.height;
    return CGRect(contentRect.origin.x, contentRect.origin.y, frame().size.width - c, c);
}
