#pragma once

#include "platform/ui/UIColor.h"

// The app's colours, named once. Widgets and screens take their colours from
// here; an RGB triple is written in this file only.
namespace palette {

// The accent: status strip, bars, selected titles.
inline UIColor accent() { return UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0); }

// Greys by their white level.
inline UIColor grey20() { return UIColor::colorWithWhite(0.2); }
inline UIColor grey40() { return UIColor::colorWithWhite(0.4); }
inline UIColor grey51() { return UIColor::colorWithWhite(51 / 255.0); }
inline UIColor grey150() { return UIColor::colorWithWhite(150 / 255.0); }
inline UIColor grey153() { return UIColor::colorWithWhite(153 / 255.0); }
inline UIColor grey204() { return UIColor::colorWithWhite(204 / 255.0); }
inline UIColor grey230() { return UIColor::colorWithWhite(230 / 255.0); }
inline UIColor grey241() { return UIColor::colorWithWhite(241 / 255.0); }

}  // namespace palette
