/*
 * Implements rectangle geometry on the standardized form: each getter folds a negative size into
 * min and max edges, and the operations test for the null rectangle first so its infinite origin
 * never enters the arithmetic. Results are built from standardized edges, so their sizes are
 * non-negative.
 */
#include "platform/geometry/CGRect.h"

#include "platform/geometry/DebugNumber.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

CGRect CGRect::null() {
    constexpr CGFloat inf = std::numeric_limits<CGFloat>::infinity();
    // isNull looks only at the origin, so any infinite x or y counts as null, whatever the size.
    return {inf, inf, 0, 0};
}

CGFloat CGRect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
CGFloat CGRect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
// Midpoints need no standardizing, since origin plus half the size is the same for either sign.
// Example: x 10 with width −4 gives 8, as does x 6 with width 4.
CGFloat CGRect::midX() const {
    return origin.x + size.width / 2;
}
CGFloat CGRect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
CGFloat CGRect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}
CGFloat CGRect::midY() const {
    return origin.y + size.height / 2;
}
CGFloat CGRect::width() const {
    return std::abs(size.width);
}
CGFloat CGRect::height() const {
    return std::abs(size.height);
}

bool CGRect::isNull() const {
    return std::isinf(origin.x) || std::isinf(origin.y);
}

bool CGRect::isEmpty() const {
    return isNull() || size.width == 0 || size.height == 0;
}

CGRect CGRect::standardized() const {
    if (isNull()) return null();
    return {minX(), minY(), width(), height()};
}

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
    if (isNull()) return null();
    const CGRect r = standardized();
    const CGFloat w = r.size.width - 2 * dx;
    const CGFloat h = r.size.height - 2 * dy;
    // Over-insetting gives null rather than a negative size. Example: a 10-wide rectangle inset by
    // 6 leaves −2, so null.
    if (w < 0 || h < 0) return null();
    return {r.origin.x + dx, r.origin.y + dy, w, h};
}

CGRect CGRect::offsetBy(CGFloat dx, CGFloat dy) const {
    if (isNull()) return null();
    const CGRect r = standardized();
    return {r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height};
}

CGRect CGRect::intersection(const CGRect& other) const {
    if (isNull() || other.isNull()) return null();
    const CGFloat x1 = std::max(minX(), other.minX());
    const CGFloat x2 = std::min(maxX(), other.maxX());
    const CGFloat y1 = std::max(minY(), other.minY());
    const CGFloat y2 = std::min(maxY(), other.maxY());
    // The negated comparisons also turn NaN edges into null, and equal edges (rectangles that only
    // touch) give null too.
    if (!(x1 < x2) || !(y1 < y2)) return null();
    return {x1, y1, x2 - x1, y2 - y1};
}

bool CGRect::intersects(const CGRect& other) const {
    return !intersection(other).isNull();
}

CGRect CGRect::united(const CGRect& other) const {
    // A null side is dropped and the other comes back standardized; two nulls give null.
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    const CGFloat x1 = std::min(minX(), other.minX());
    const CGFloat x2 = std::max(maxX(), other.maxX());
    const CGFloat y1 = std::min(minY(), other.minY());
    const CGFloat y2 = std::max(maxY(), other.maxY());
    return {x1, y1, x2 - x1, y2 - y1};
}

bool CGRect::contains(CGPoint p) const {
    if (isNull()) return false;
    // Half-open on both axes, so two adjacent rectangles never both contain a point on their
    // shared edge.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool CGRect::contains(const CGRect& other) const {
    if (isNull() || other.isNull()) return false;
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

QRectF CGRect::toQRectF() const {
    if (isNull()) return {};
    const CGRect r = standardized();
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

QDebug operator<<(QDebug dbg, const CGRect& r) {
    QDebugStateSaver saver(dbg);
    dbg.nospace().noquote();
    // Null prints by name instead of showing its infinite origin.
    if (r.isNull()) {
        dbg << "CGRect(null)";
        return dbg;
    }
    dbg << "CGRect(" << debugNumber(r.origin.x) << ", " << debugNumber(r.origin.y) << ", "
        << debugNumber(r.size.width) << ", " << debugNumber(r.size.height) << ")";
    return dbg;
}
