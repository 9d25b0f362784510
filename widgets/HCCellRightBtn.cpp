/*
 * Builds a right-side cell control that shows faint footnote-sized text with a 24 x 24 arrow
 * pinned at its right end. The two rect overrides split the content width between them, and
 * touches are turned off so that taps go to the cell beneath.
 */
#include "widgets/HCCellRightBtn.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

std::shared_ptr<HCCellRightBtn> HCCellRightBtn::create(const CGRect& frame) {
    return std::shared_ptr<HCCellRightBtn>(new HCCellRightBtn(frame));
}

HCCellRightBtn::HCCellRightBtn(const CGRect& frame) : UIButton(frame) {
    setImage(UIImage::imageNamed("common_icon_arrow"), UIControlState::normal);
    titleLabel()->setTextAlignment(NSTextAlignment::right);
    titleLabel()->setFont(textfont::footnote());
    setTitleColor(palette::faint(), UIControlState::normal);
    setAdjustsImageWhenHighlighted(false);
    setUserInteractionEnabled(false);
}

CGRect HCCellRightBtn::imageRectForContentRect(const CGRect& contentRect) const {
    const CGFloat w = contentRect.size.width;
    // For a 90-pt content rect the arrow sits at x 66 and the title fills x 0 to 66, both 24 pt
    // tall from the top.
    return CGRect(w - 24, 0, 24, 24);
}

CGRect HCCellRightBtn::titleRectForContentRect(const CGRect& contentRect) const {
    const CGFloat w = contentRect.size.width;
    return CGRect(0, 0, w - 24, 24);
}
