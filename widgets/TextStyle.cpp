/*
 * Builds the style's system font, bold or plain, and sets a button's title font and its
 * normal-state title colour.
 */
#include "widgets/TextStyle.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

UIFont TextStyle::font() const {
    return bold_ ? UIFont::boldSystemFontOfSize(size_) : UIFont::systemFontOfSize(size_);
}

void TextStyle::applyTitle(UIButton& button) const {
    button.titleLabel()->setFont(font());
    button.setTitleColor(color_, UIControlState::normal);
}
