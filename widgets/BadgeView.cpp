/*
 * A red button used as a badge. setBadgeValue stores the text, shows it as the title and resizes
 * the frame from the measured text and the background image's width.
 */
#include "widgets/BadgeView.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<BadgeView> BadgeView::create(const CGRect& frame) {
    return std::shared_ptr<BadgeView>(new BadgeView(frame));
}

BadgeView::BadgeView(const CGRect& frame) : UIButton(frame) {
    titleLabel()->setFont(textfont::tag());
    // The background is a 1-pixel red image, which a button stretches over its whole frame.
    setBackgroundImage(UIImageExtension::Image1PxWithColor(palette::badgeRed()), UIControlState::normal);
    setTitleColor(palette::badgeRed(), UIControlState::normal);
    setAdjustsImageWhenHighlighted(false);
}

void BadgeView::setBadgeValue(const QString& value) {
    badgeValue_ = value;
    setTitle(value, UIControlState::normal);
    CGRect f = frame();
    const CGFloat textWidth = TextMeasure::sizeWithFont(value, titleLabel()->font()).width;
    // Half the background image's width is the smallest width the badge takes.
    const CGFloat least = currentBackgroundImage().size().width / 2;
    // Text narrower than that minimum gives the minimum; wider text adds half the height as
    // padding. For example, text 12 pt wide on a 10 pt high badge gives 17 pt.
    f.size.width = textWidth < least ? least : textWidth + f.size.height / 2;
    // Only the width changes; the origin and height stay as they were.
    setFrame(f);
}

UIImage BadgeView::resizedImage(const QString& name) {
    return UIImageExtension::resizedImage(name);
}
