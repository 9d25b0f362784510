#pragma once
#include "platform/geometry/CGPoint.h"

// A view that the desktop wheel moves: a scroll view, a picker's wheels.
// UIScrollView::routeWheel gives the wheel to the innermost one under the
// pointer that has room to move its way. Points are in the view's own
// coordinates; `delta` is in points, positive where content scrolls forward
// (down and right).
class WheelTarget {
public:
    virtual ~WheelTarget() = default;

    // Whether the wheel would move it now: it moves along the wheel's axis
    // and is not at its end that way.
    virtual bool wheelHasRoom(CGPoint point, CGPoint delta) const = 0;
    // Whether it moves along the wheel's axis at all: at its end it still
    // holds the wheel, so nothing around it moves instead.
    virtual bool wheelMovesAlong(CGPoint point, CGPoint delta) const = 0;
    virtual void takeWheel(CGPoint point, CGPoint delta) = 0;

protected:
    WheelTarget() = default;
    WheelTarget(const WheelTarget&) = default;
    WheelTarget& operator=(const WheelTarget&) = default;
};
