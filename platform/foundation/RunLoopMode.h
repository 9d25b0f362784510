#pragma once

// Modes of the main run loop.
//
// The loop is in Default mode, except while a scroll view tracks a touch, when
// it is in Tracking mode. Work is scheduled for a mode set: Default work waits
// while the loop tracks; Common work (= Default + Tracking) runs in both.
// Tracking alone is accepted for work that should run only while tracking.
// currentMode() never answers Common.
enum class RunLoopMode { Default, Tracking, Common };
