#pragma once

#include "platform/geometry/CGFloat.h"

// Screen size and scale in points. The platform is portrait only, so width
// and height never swap.
class UIScreenAdditions {
public:
    static float screenWidth();
    // Less 20 only under a status bar taller than 20 (an in-call bar).
    static float screenHeight();
    static bool isRetina();
    static CGFloat scale();
};
