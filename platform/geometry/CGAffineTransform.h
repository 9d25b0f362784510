#pragma once

#include "platform/geometry/CGRect.h"

class QDebug;
class QTransform;

// A 2-D affine transform: a point (x, y) maps to
// (a*x + c*y + tx, b*x + d*y + ty). t1.concat(t2) applies t1 first, then t2;
// scaled/rotated/translated apply the new step first, then this transform,
// like the phone platform's functions of those names.
struct CGAffineTransform {
    CGFloat a = 1;
    CGFloat b = 0;
    CGFloat c = 0;
    CGFloat d = 1;
    CGFloat tx = 0;
    CGFloat ty = 0;

    constexpr CGAffineTransform() = default;
    constexpr CGAffineTransform(CGFloat a_, CGFloat b_, CGFloat c_, CGFloat d_, CGFloat tx_, CGFloat ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    explicit CGAffineTransform(const QTransform& t);

    static constexpr CGAffineTransform identity() { return {}; }
    static constexpr CGAffineTransform makeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
    static constexpr CGAffineTransform makeTranslation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
    // Radians; positive turns from +x toward +y (clockwise on a y-down screen).
    static CGAffineTransform makeRotation(CGFloat angle);

    constexpr bool isIdentity() const { return *this == identity(); }

    CGAffineTransform concat(const CGAffineTransform& then) const;
    CGAffineTransform scaled(CGFloat sx, CGFloat sy) const;
    CGAffineTransform rotated(CGFloat angle) const;
    CGAffineTransform translated(CGFloat x, CGFloat y) const;

    // A zero determinant has no inverse: the transform comes back unchanged,
    // as on the phone; ask isInvertible() first when that matters.
    bool isInvertible() const;
    CGAffineTransform inverted() const;

    CGPoint apply(CGPoint p) const;
    CGSize apply(CGSize s) const;  // no translation, as for a vector
    // The bounding box of the transformed corners; null stays null.
    CGRect apply(const CGRect& r) const;

    QTransform toQTransform() const;

    friend constexpr bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

QDebug operator<<(QDebug dbg, const CGAffineTransform& t);
