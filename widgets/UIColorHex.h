#pragma once
#include "platform/ui/UIColor.h"

class QString;

// Colours from hexadecimal text such as "e35850" (no "#").
class UIColorHex {
public:
    // The first six characters as red, green and blue, two hex digits each.
    // Fewer than six characters or a non-hex digit among them: no colour (nil).
    static UIColor colorWithHexColorString(const QString& text, double alpha);
    static UIColor colorWithHexColorString(const QString& text);
};
