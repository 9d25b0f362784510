#pragma once
// The impression chip colours both impression views share: blue by default,
// orange above ten supports, grey once this device supported it.
#include "platform/ui/UIColor.h"

#include <QtCore/QtGlobal>

namespace impression_colors {

struct Pair {
    UIColor text;
    UIColor number;
};

inline constexpr qint64 kPopularAbove = 10;

inline Pair forImpression(qint64 supportCount, bool supported) {
    auto rgb = [](int r, int g, int b) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0); };
    if (supported) return {rgb(155, 155, 155), rgb(203, 203, 203)};
    if (supportCount > kPopularAbove) return {rgb(255, 152, 51), rgb(254, 184, 113)};
    return {rgb(2, 139, 229), rgb(78, 174, 234)};
}

// The impression's own blue, also the colour of the section's buttons.
inline UIColor linkBlue() { return UIColor::colorWithRed(2 / 255.0, 139 / 255.0, 229 / 255.0); }

}  // namespace impression_colors
