/*
 * Implements composition, inversion and mapping of points, sizes and rectangles, plus QTransform
 * conversion, whose m11, m12, m21, m22, dx, dy match a, b, c, d, tx, ty one-to-one.
 */
#include "platform/geometry/CGAffineTransform.h"

#include "platform/geometry/DebugNumber.h"

#include <QtCore/QDebug>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

CGAffineTransform::CGAffineTransform(const QTransform& t)
    : a(t.m11()), b(t.m12()), c(t.m21()), d(t.m22()), tx(t.dx()), ty(t.dy()) {}

QTransform CGAffineTransform::toQTransform() const {
    return QTransform(a, b, c, d, tx, ty);
}

CGAffineTransform CGAffineTransform::makeRotation(CGFloat angle) {
    const CGFloat s = std::sin(angle);
    const CGFloat co = std::cos(angle);
    return {co, s, -s, co, 0, 0};
}

// Row-vector product of this and t, so a point goes through this first, then t. Example:
// translation (5, 0) concat scale (2, 2) gives tx = 10, so (1, 0) maps to (12, 0).
CGAffineTransform CGAffineTransform::concat(const CGAffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

CGAffineTransform CGAffineTransform::scaled(CGFloat sx, CGFloat sy) const {
    // The new scale sits on the left, so it acts on points before this transform does.
    return makeScale(sx, sy).concat(*this);
}

CGAffineTransform CGAffineTransform::rotated(CGFloat angle) const {
    return makeRotation(angle).concat(*this);
}

CGAffineTransform CGAffineTransform::translated(CGFloat x, CGFloat y) const {
    return makeTranslation(x, y).concat(*this);
}

bool CGAffineTransform::isInvertible() const {
    const CGFloat det = a * d - b * c;
    return det != 0 && std::isfinite(det);
}

CGAffineTransform CGAffineTransform::inverted() const {
    // isInvertible also rejects an infinite or NaN determinant, so such a transform comes back
    // unchanged too.
    if (!isInvertible()) return *this;
    const CGFloat det = a * d - b * c;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

CGPoint CGAffineTransform::apply(CGPoint p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

CGSize CGAffineTransform::apply(CGSize s) const {
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

CGRect CGAffineTransform::apply(const CGRect& r) const {
    // Kept null, since its infinite origin would only give non-finite corners.
    if (r.isNull()) return CGRect::null();
    // Every corner is needed, because a rotation can make any one of them an extreme. Example: (0,
    // 0, 2, 1) turned 90° maps to about (−1, 0, 1, 2).
    const CGPoint corners[] = {apply(CGPoint(r.minX(), r.minY())), apply(CGPoint(r.maxX(), r.minY())),
                               apply(CGPoint(r.minX(), r.maxY())), apply(CGPoint(r.maxX(), r.maxY()))};
    CGFloat x1 = corners[0].x, x2 = corners[0].x, y1 = corners[0].y, y2 = corners[0].y;
    for (const CGPoint& p : corners) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    return {x1, y1, x2 - x1, y2 - y1};
}

QDebug operator<<(QDebug dbg, const CGAffineTransform& t) {
    QDebugStateSaver saver(dbg);
    dbg.nospace().noquote() << "CGAffineTransform(" << debugNumber(t.a) << ", " << debugNumber(t.b) << ", "
                            << debugNumber(t.c) << ", " << debugNumber(t.d) << ", " << debugNumber(t.tx)
                            << ", " << debugNumber(t.ty) << ")";
    return dbg;
}
