/*
 * A plain 2-D point in unrounded points, with Qt conversions, a zero origin and exact member-wise
 * equality.
 */
#pragma once

#include "platform/geometry/CGFloat.h"

#include <QtCore/QPointF>

class QDebug;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    constexpr CGPoint() = default;
    constexpr CGPoint(CGFloat x_, CGFloat y_) : x(x_), y(y_) {}
    /* Explicit, so a QPointF never silently becomes a CGPoint. */
    explicit CGPoint(const QPointF& p) : x(p.x()), y(p.y()) {}

    static constexpr CGPoint zero() { return {}; }

    QPointF toQPointF() const { return {x, y}; }

    friend constexpr bool operator==(const CGPoint&, const CGPoint&) = default;
};

QDebug operator<<(QDebug dbg, const CGPoint& p);
