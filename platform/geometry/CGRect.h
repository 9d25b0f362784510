#pragma once

#include "platform/geometry/CGPoint.h"
#include "platform/geometry/CGSize.h"

#include <QtCore/QRectF>

class QDebug;

// A rectangle as origin and size. The size may be negative; the getters and
// operations work on the standardized form (non-negative size), as the phone
// platform's rectangle functions do. The null rectangle (infinite origin, zero
// size) stands for "no rectangle": the intersection of disjoint rectangles.
struct CGRect {
    CGPoint origin;
    CGSize size;

    constexpr CGRect() = default;
    constexpr CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}
    constexpr CGRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) : origin(x, y), size(w, h) {}
    explicit CGRect(const QRectF& r) : origin(r.x(), r.y()), size(r.width(), r.height()) {}

    static constexpr CGRect zero() { return {}; }
    static CGRect null();

    CGFloat minX() const;
    CGFloat midX() const;
    CGFloat maxX() const;
    CGFloat minY() const;
    CGFloat midY() const;
    CGFloat maxY() const;
    // Absolute width and height.
    CGFloat width() const;
    CGFloat height() const;

    bool isNull() const;
    // Null, or zero width or height.
    bool isEmpty() const;

    // The same rectangle with a non-negative size; null stays null.
    CGRect standardized() const;
    // Shrunk by dx on the left and right and dy at the top and bottom (grown
    // for negative values); null when that leaves a negative size.
    CGRect insetBy(CGFloat dx, CGFloat dy) const;
    // Moved by (dx, dy), standardized; null stays null.
    CGRect offsetBy(CGFloat dx, CGFloat dy) const;

    // The common part, or null when the rectangles do not overlap with a
    // positive area (rectangles that only touch do not intersect).
    CGRect intersection(const CGRect& other) const;
    bool intersects(const CGRect& other) const;
    // The smallest rectangle holding both; a null rectangle is ignored, an
    // empty one is not (its origin counts).
    CGRect united(const CGRect& other) const;
    // Half-open: the min edges are inside, the max edges are not.
    bool contains(CGPoint p) const;
    // True when other lies wholly inside (edges may touch); never for null.
    bool contains(const CGRect& other) const;

    // Standardized; null converts to an invalid QRectF.
    QRectF toQRectF() const;

    // Exact, member by member (a rectangle and its negative-size mirror differ).
    friend constexpr bool operator==(const CGRect&, const CGRect&) = default;
};

QDebug operator<<(QDebug dbg, const CGRect& r);
