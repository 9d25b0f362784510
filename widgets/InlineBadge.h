#pragma once

#include "platform/geometry/CGRect.h"

class UIButton;

// A badge button that stands in a line of text: it keeps its own size, but
// its picture, whatever size it arrives in, is drawn in proportion within a
// square no taller than the line, centred in the button.
class InlineBadge {
public:
    static void fitToLine(UIButton& badge, CGSize buttonSize, CGFloat lineHeight);
};
