/*
 * Moves the label's text rect up, down or to the middle of its bounds by verticalAlignment_,
 * keeping the platform's horizontal placement, and draws into that rect; setVerticalAlignment asks
 * for a redraw.
 */
#include "widgets/ExtensionUILabel.h"

std::shared_ptr<ExtensionUILabel> ExtensionUILabel::create(const CGRect& frame) {
    return std::shared_ptr<ExtensionUILabel>(new ExtensionUILabel(frame));
}

ExtensionUILabel::ExtensionUILabel(const CGRect& frame) : UILabel(frame) {}

void ExtensionUILabel::setVerticalAlignment(int alignment) {
    verticalAlignment_ = alignment;
    setNeedsDisplay();
}

CGRect ExtensionUILabel::textRectForBounds(const CGRect& bounds, int numberOfLines) const {
    CGRect r = UILabel::textRectForBounds(bounds, numberOfLines);
    switch (verticalAlignment_) {
        case alignTop:
            r.origin.y = bounds.origin.y;
            break;
        case alignBottom:
            // The text's bottom meets the bounds' bottom: bounds y 0, height 50 and a text height
            // of 20 give y 30.
            r.origin.y = bounds.origin.y + bounds.size.height - r.size.height;
            break;
        default:
            // Middle and any unknown value centre the text: with the same numbers, y is 15.
            r.origin.y = bounds.origin.y + (bounds.size.height - r.size.height) / 2;
            break;
    }
    return r;
}

void ExtensionUILabel::drawTextInRect(QPainter& painter, const CGRect& rect) {
    const CGRect text = textRectForBounds(rect, numberOfLines());
    // Only the height narrows: the full width keeps the horizontal alignment.
    UILabel::drawTextInRect(painter, CGRect(rect.origin.x, text.origin.y, rect.size.width, text.size.height));
}
