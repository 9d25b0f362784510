/*
 * Makes a rounded, bordered tag button whose title and border colours follow its selected state.
 * create sets the title, an optional font, a grey normal and accent selected title colour, a
 * 1-point border with radius 15, and padding. setChosen is how selection should change, because it
 * recolours the border through updateBorder, which setSelected alone does not do.
 * intrinsicContentSize gives a caller-fixed size when one is set, and otherwise the natural width
 * at the fixed 30 height.
 */
#include "ask/views/CategoryTagButton.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/Palette.h"

std::shared_ptr<CategoryTagButton> CategoryTagButton::create(const QString& title, CGFloat fontSize) {
    std::shared_ptr<CategoryTagButton> button(new CategoryTagButton());
    button->setTitle(title, UIControlState::normal);
    // A fontSize of zero or below keeps the button's default font.
    if (fontSize > 0) button->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    button->setTitleColor(palette::faint(), UIControlState::normal);
    button->setTitleColor(palette::accent(), UIControlState::selected);
    button->layer()->setBorderWidth(1);
    button->layer()->setCornerRadius(kRadius);
    button->setContentEdgeInsets(UIEdgeInsets(5, 8, 5, 8));
    button->setAdjustsImageWhenHighlighted(false);
    // A new button is unselected, so it starts with the green border.
    button->updateBorder();
    return button;
}

CategoryTagButton::CategoryTagButton() : UIButton(CGRect()) {}

void CategoryTagButton::updateBorder() {
    layer()->setBorderColor(isSelected() ? palette::accent() : palette::tagGreen());
}

void CategoryTagButton::setChosen(bool chosen) {
    // Selection and border are changed together here; calling setSelected alone would leave the
    // old border colour.
    setSelected(chosen);
    updateBorder();
}

CGSize CategoryTagButton::intrinsicContentSize() const {
    // A fixed size only counts when its width is above zero; a height set on its own is ignored.
    if (fixedSize_.width > 0) return fixedSize_;
    const CGSize natural = UIButton::intrinsicContentSize();
    // The natural width is kept but the height is forced, so a natural 64×27 becomes 64×30.
    return CGSize(natural.width, kHeight);
}
