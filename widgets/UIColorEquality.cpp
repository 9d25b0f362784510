#include "widgets/UIColorEquality.h"

#include "platform/ui/UIColor.h"

#include <QtGui/QRgba64>

namespace {

// Every colour model QColor may hold (HSV, HSL, CMYK, extended or plain RGB) is
// brought to one RGB form with 16 bits a channel, so a grey and the same
// RGB triple land on the same value.
QRgba64 colourEqualityRgb(const UIColor& colour) {
    return colour.toQColor().toRgb().rgba64();
}

}  // namespace

bool UIColorEquality::isEqualToColor(const UIColor& color, const UIColor& other) {
    if (color.isNil() || other.isNil()) return color.isNil() == other.isNil();
    return colourEqualityRgb(color) == colourEqualityRgb(other);
}
