#pragma once
// The impression chip colours both impression views share: blue by default,
// orange above ten supports, grey once this device supported it.
#include "platform/ui/UIColor.h"
#include "widgets/Palette.h"

#include <QtCore/QtGlobal>

namespace impression_colors {

struct Pair {
    UIColor text;
    UIColor number;
};

inline constexpr qint64 kPopularAbove = 10;

inline Pair forImpression(qint64 supportCount, bool supported) {
    if (supported) return {palette::paleText(), palette::impressionSupportedNumber()};
    if (supportCount > kPopularAbove)
        return {palette::impressionPopular(), palette::impressionPopularNumber()};
    return {palette::impressionBlue(), palette::impressionBlueNumber()};
}

// The impression's own blue, also the colour of the section's buttons.
inline UIColor linkBlue() {
    return palette::impressionBlue();
}

}  // namespace impression_colors
