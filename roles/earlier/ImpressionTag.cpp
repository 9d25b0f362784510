/*
 * Computes a tag's size from the measured widths of its text and count. For example, text 30 wide,
 * insets 5 and a count 10 wide give 40 + 20 = 60.
 */
#include "roles/earlier/ImpressionTag.h"

#include "platform/ui/TextLayout.h"

CGRect ImpressionTag::rect() const {
    const CGSize textSize = TextMeasure::sizeWithFont(text, font);
    CGFloat width = textSize.width + 2 * insets;
    if (showsNumber()) width += TextMeasure::sizeWithFont(numberText(), font).width + 2 * insets;
    return CGRect(0, 0, width, textSize.height);
}
