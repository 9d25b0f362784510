#pragma once
#include <functional>

// The one place controllers animate their transitions (slides of push, pop,
// presentation and bars), so every transition shares the clock and curve.
namespace controller_animation {

// Applies `changes` animated over `duration` seconds (ease in-out), then runs
// `completion` with whether the animation ran to its end. A duration of 0
// applies at once and completes on the next turn.
void animate(double duration, std::function<void()> changes, std::function<void(bool finished)> completion);

}  // namespace controller_animation
