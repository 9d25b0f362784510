#include "widgets/HeaderButton.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/helpers/StringExtension.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<HeaderButton> HeaderButton::create(const CGRect& frame) {
    return std::shared_ptr<HeaderButton>(new HeaderButton(frame));
}

HeaderButton::HeaderButton(const CGRect& frame) : UIButton(frame), countLabel_(UILabel::create()) {
    UIImageView* picture = imageView();
    picture->setContentMode(UIViewContentMode::scaleAspectFill);
    picture->layer()->setMasksToBounds(true);
    imageViewCornerRadius_ = frame.size.width / 2;
    picture->layer()->setCornerRadius(imageViewCornerRadius_);

    UILabel* caption = titleLabel();
    caption->setFont(textfont::footnote());
    caption->setTextAlignment(NSTextAlignment::center);
    // Two lines at most fit under the picture; layout measures them.
    caption->setNumberOfLines(0);
    caption->setLineBreakMode(NSLineBreakMode::byCharWrapping);
    caption->setAdjustsFontSizeToFitWidth(true);
    setTitleColor(palette::text(), UIControlState::normal);
    setAdjustsImageWhenHighlighted(false);

    countLabel_->setFont(textfont::caption());
    countLabel_->setTextAlignment(NSTextAlignment::center);
    countLabel_->layer()->setBorderWidth(0.5);
    countLabel_->layer()->setBorderColor(palette::pictureGround());
    countLabel_->setHidden(true);
    addSubview(countLabel_);
}

void HeaderButton::setCanUseCount(qint64 count) {
    canUseCount_ = count;
    showCanUseCount_ = true;
    countLabel_->setHidden(false);
    countLabel_->setText(QString::number(count));
    // The last use of a role stands out.
    const UIColor colour = count > 1 ? palette::mutedText() : palette::accent();
    const UIColor border = count > 1 ? palette::pictureGround() : palette::accent();
    countLabel_->setTextColor(colour);
    countLabel_->layer()->setBorderColor(border);
    setNeedsLayout();
}

void HeaderButton::setShowCanUseCount(bool show) {
    showCanUseCount_ = show;
    countLabel_->setHidden(!show);
    setNeedsLayout();
}

void HeaderButton::setCanUseCountLabel(std::shared_ptr<UILabel> label) {
    if (!label || label == countLabel_) return;
    countLabel_->removeFromSuperview();
    countLabel_ = std::move(label);
    countLabel_->setHidden(!showCanUseCount_);
    addSubview(countLabel_);
    setNeedsLayout();
}

void HeaderButton::setImageViewCornerRadius(CGFloat radius) {
    imageViewCornerRadius_ = radius;
    imageView()->layer()->setCornerRadius(radius);
}

CGRect HeaderButton::imageRectForContentRect(const CGRect&) const {
    const CGFloat w = frame().size.width;
    return CGRect(0, 0, w, w);
}

CGRect HeaderButton::titleRectForContentRect(const CGRect&) const {
    const CGFloat w = frame().size.width;
    return CGRect(0, w + 3, w, 16);
}

void HeaderButton::layoutSubviews() {
    UIButton::layoutSubviews();
    UILabel* caption = titleLabel();
    const CGRect f = frame();
    const CGFloat w = f.size.width;
    const CGRect t = caption->frame();
    // Room for two lines of the caption's own font, however large it is.
    const CGFloat line = std::max(t.size.height, std::ceil(caption->font().lineHeight()));
    const CGSize fit = StringExtension::ContentSize(caption->text(), CGSize(w * 1.8, line * 2),
                                                    caption->font(), qint64(NSLineBreakMode::byWordWrapping));
    // With a count under it the caption keeps to one line's room.
    const CGFloat captionHeight = showCanUseCount_ && fit.height > t.size.height ? t.size.height : fit.height;
    // Whole points: a frame a hair narrower than the measured text would wrap
    // its last glyph onto a line there is no room for.
    const CGFloat captionWidth = std::ceil(fit.width);
    caption->setFrame(CGRect(t.origin.x, t.origin.y, captionWidth, captionHeight));
    // A name that does not fit its room ends in an ellipsis instead of being
    // cut after some glyph.
    TextLayout::Params wrapped;
    wrapped.size = CGSize(captionWidth, captionHeight);
    wrapped.lineBreakMode = NSLineBreakMode::byCharWrapping;
    wrapped.font = caption->font();
    const bool cut = TextLayout(NSAttributedString(caption->text()), wrapped).isTruncated();
    caption->setLineBreakMode(cut ? NSLineBreakMode::byTruncatingTail : NSLineBreakMode::byCharWrapping);
    caption->setCenter(CGPoint(w / 2, caption->center().y));

    CGFloat total = imageView()->frame().size.height + captionHeight + 3;
    if (showCanUseCount_) {
        // The label's own text size, not its frame, so layouts do not add up.
        const CGSize own = countLabel_->intrinsicContentSize();
        const CGFloat lh = own.height - 2;
        countLabel_->setFrame(CGRect(0, 0, own.width + 10, lh));
        countLabel_->setCenter(CGPoint(w / 2, caption->frame().maxY() + 3 + lh / 2));
        total += lh;
    }
    setFrame(CGRect(f.origin.x, f.origin.y, w, total));
}
