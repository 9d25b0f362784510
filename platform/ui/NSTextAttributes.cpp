/*
 * Computes where an inline attachment is laid out and combines attribute sets, where each set
 * member of a later set replaces the earlier one and unset members leave it alone.
 */
#include "platform/ui/NSTextAttributes.h"

CGRect NSTextAttachment::layoutBounds() const {
    // Bounds with a positive width and height win outright; a zero width or height falls through
    // to the image size but still keeps the origin from `bounds`. For example, an image of size
    // 30×30 with image scale 2 and `scale` 3 gives k = 2/3 and a 20×20 box.
    if (bounds.width() > 0 && bounds.height() > 0) return bounds.standardized();
    if (image.isNull()) return {};
    CGSize s = image.size();
    if (scale > 0) {
        const CGFloat k = image.scale() / scale;
        s = CGSize(s.width * k, s.height * k);
    }
    return {bounds.origin.x, bounds.origin.y, s.width, s.height};
}

// Only members set in `over` are copied, so merging an empty set changes nothing.
void NSTextAttributes::merge(const NSTextAttributes& over) {
    if (over.font) font = over.font;
    if (over.foregroundColor) foregroundColor = over.foregroundColor;
    if (over.backgroundColor) backgroundColor = over.backgroundColor;
    if (over.paragraphStyle) paragraphStyle = over.paragraphStyle;
    if (over.underlineStyle) underlineStyle = over.underlineStyle;
    if (over.underlineColor) underlineColor = over.underlineColor;
    if (over.shadow) shadow = over.shadow;
    if (over.link) link = over.link;
    if (over.attachment) attachment = over.attachment;
}

bool NSTextAttributes::isEmpty() const {
    return !font && !foregroundColor && !backgroundColor && !paragraphStyle && !underlineStyle &&
           !underlineColor && !shadow && !link && !attachment;
}
