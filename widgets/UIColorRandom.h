#pragma once
#include "platform/ui/UIColor.h"

// Colours made up on the spot.
class UIColorRandom {
public:
    // Red, green and blue drawn from the shared seedable random source (so a
    // seeded run repeats its colours), alpha 1.
    static UIColor randomColor();
};
