#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QtGlobal>

#include <vector>

// One wheel of a picker, as a model: the row at its centre, fractional while
// it turns. A finger turns it as it moves (dragging down brings the rows
// above, the earlier ones, to the centre), a release glides on with the
// finger's speed and comes to rest on a row, and the desktop wheel turns it a
// row per notch. It rests only on rows of its range; a finger may pull it a
// little past an end, and it springs back.
//
// The owner draws rows from position(), passes the clock's time in and calls
// advance() every frame while isGliding(); advance() says when the wheel came
// to rest, and restingRow() where.
class PickerWheel {
public:
    explicit PickerWheel(CGFloat rowHeight);

    CGFloat rowHeight() const { return rowHeight_; }

    // The rows it may rest on. A wheel at rest outside them moves to the
    // nearest one at once; a held or gliding one keeps going.
    void setRange(qint64 first, qint64 last);
    qint64 firstRow() const { return first_; }
    qint64 lastRow() const { return last_; }

    double position() const { return position_; }
    // Where it rests now, or where its glide ends.
    qint64 restingRow() const;
    bool isHeld() const { return held_; }
    bool isGliding() const { return gliding_; }

    // From code: at once, ending a hold or a glide.
    void setRow(qint64 row);

    // ---- A finger, at y in the owner's coordinates (growing downwards).
    void press(CGFloat y, double now);
    void drag(CGFloat y, double now);
    // Glides on with the finger's speed of its last moment and rests on a row.
    void release(double now);
    // Ends the hold where it is, resting on the nearest row.
    void cancel(double now);
    // Whether the finger moved far enough to be a drag rather than a tap.
    bool wasDragged() const { return dragged_; }
    // Whether the press caught the wheel still (not gliding).
    bool pressedAtRest() const { return pressedAtRest_; }

    // Glides to `row` (clamped to the range).
    void turnTo(qint64 row, double now);

    // ---- The desktop wheel: `delta` points, positive for later rows (the
    // way content scrolls up under a wheel turned towards the user). A
    // mouse's notch turns one row; a touchpad's small steps add up to a row
    // per row height. Not while a finger holds it.
    bool hasRoomFor(CGFloat delta) const;
    void wheel(CGFloat delta, double now);

    // Moves a glide on to `now`; true when it came to rest at this step.
    bool advance(double now);

    // A finger that moves this far from where it pressed drags.
    static constexpr CGFloat dragSlop = 8;
    // Small wheel steps closer than this in time add up.
    static constexpr double wheelGap = 0.3;
    static constexpr double wheelGlide = 0.2;
    // How long a release glides on at the finger's speed.
    static constexpr double glideReach = 0.35;

private:
    struct Sample {
        CGFloat y;
        double time;
    };
    double clampRow(double row) const;
    double pulled(double raw) const;
    double base() const;
    double glideTime(double target) const;
    void glideTo(double target, double duration, double now);
    double fingerSpeed(double now) const;  // rows per second, towards later rows

    CGFloat rowHeight_;
    qint64 first_ = 0;
    qint64 last_ = 0;
    double position_ = 0;

    bool held_ = false;
    bool dragged_ = false;
    bool pressedAtRest_ = true;
    CGFloat pressY_ = 0;
    double pressPosition_ = 0;
    std::vector<Sample> samples_;

    bool gliding_ = false;
    double glideFrom_ = 0;
    double glideTo_ = 0;
    double glideStart_ = 0;
    double glideDuration_ = 0;

    // Small wheel steps not yet a row, and when the last came.
    double wheelPending_ = 0;
    double lastWheel_ = -1;
};
