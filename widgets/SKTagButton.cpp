/*
 * Turns an SKTag record into a configured button and keeps the record so the tag view can restyle
 * it on selection.
 */
#include "widgets/SKTagButton.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/SKTag.h"

SKTagButton::SKTagButton() : UIButton(CGRect()) {}

std::shared_ptr<SKTagButton> SKTagButton::buttonWithTag(const std::shared_ptr<SKTag>& tag) {
    // A null record yields null, which the tag view treats as nothing to add.
    if (!tag) return nullptr;
    auto button = std::shared_ptr<SKTagButton>(new SKTagButton());
    button->setTitle(tag->text, UIControlState::normal);
    button->setTitleColor(tag->textColor, UIControlState::normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(tag->fontSize));
    button->setBackgroundColor(tag->bgColor);
    button->setContentEdgeInsets(tag->padding);
    // Optional looks are applied only when the record has them, so the
    // button's own defaults stay otherwise.
    if (!tag->bgImg.isNull()) button->setBackgroundImage(tag->bgImg, UIControlState::normal);
    if (!tag->borderColor.isNil()) button->layer()->setBorderColor(tag->borderColor);
    if (tag->borderWidth != 0) button->layer()->setBorderWidth(tag->borderWidth);
    if (!tag->selectedTextColor.isNil())
        button->setTitleColor(tag->selectedTextColor, UIControlState::selected);
    // A disabled record's button takes no touches, so it reports no taps.
    button->setUserInteractionEnabled(tag->enable);
    button->layer()->setCornerRadius(tag->cornerRadius);
    // Clipping keeps the background image and fill inside the rounded corners.
    button->layer()->setMasksToBounds(true);
    // The tag view reads this record to swap border colours on selection and deselection.
    button->tagItem_ = tag;
    return button;
}
