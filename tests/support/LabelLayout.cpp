/*
 * Rebuilds a label's layout from its display text, bounds size, line count, break mode and font.
 */
#include "tests/support/LabelLayout.h"

#include "platform/ui/UILabel.h"

TextLayout layoutInBounds(const UILabel& label) {
    TextLayout::Params box;
    box.size = label.bounds().size;
    box.numberOfLines = label.numberOfLines();
    box.lineBreakMode = label.lineBreakMode();
    box.font = label.font();
    return TextLayout(label.displayText(), box);
}
