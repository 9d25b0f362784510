/*
 * Loads the user options card from its view resource and builds the styled count lines the card
 * shows.
 */
#include "shell/contracts/MoreOptionCard.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UINib.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

QString MoreOptionCard::nibName() {
    return QStringLiteral("MoreOptionView");
}

std::shared_ptr<MoreOptionCard> MoreOptionCard::moreOptionView() {
    const auto views = UINib::loadNibNamed(nibName());
    if (views.empty()) return nullptr;
    // The resource's last top-level view; null when that view is not a MoreOptionCard.
    return std::dynamic_pointer_cast<MoreOptionCard>(views.back());
}

NSAttributedString MoreOptionCard::countLine(const QString& caption, const QString& value,
                                             const UIColor& valueColour) {
    // The caption uses the body font and secondary colour, and the value uses the subhead font and
    // the caller's colour. They are joined with no separator, so "参与" and "12" read "参与12".
    NSTextAttributes grey;
    grey.font = textfont::body();
    grey.foregroundColor = palette::secondaryText();
    NSTextAttributes coloured;
    coloured.font = textfont::subhead();
    coloured.foregroundColor = valueColour;
    NSAttributedString line(caption, grey);
    line.appendAttributedString(NSAttributedString(value, coloured));
    return line;
}
