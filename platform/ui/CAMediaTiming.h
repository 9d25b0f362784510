#pragma once

// Timing curves shared by view and layer animations.
enum class CAMediaTimingFunction {
    linear,
    easeIn,
    easeOut,
    easeInEaseOut,
    defaultTiming,  // a layer animation's default: a gentle ease
    keyboard,       // the curve the keyboard moves with
};

namespace media_timing {
// Progress 0...1 mapped through the curve (input clamped to 0...1).
double apply(CAMediaTimingFunction curve, double progress);
}  // namespace media_timing
