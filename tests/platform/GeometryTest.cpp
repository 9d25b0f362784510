/*
 * Tests the CG-style geometry value types: rectangle edges, emptiness and the null rectangle,
 * insets, offsets, intersection, union and containment, conversion to and from Qt types, debug
 * printing, edge insets and affine transforms. Rectangles with negative sizes are read through
 * their standardized span by the edge accessors and the set operations, while equality compares
 * the stored fields. The null rectangle stays null under offsets and transforms and adds nothing
 * to a union. Computed floating results go through the expectNear helpers; exact equality is used
 * where the test expects no rounding.
 */
#include "platform/geometry/CGAffineTransform.h"
#include "platform/geometry/CGRect.h"
#include "platform/geometry/UIEdgeInsets.h"

#include <QtCore/QDebug>
#include <QtGui/QTransform>

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Shared null rectangle, used both as an input and as an expected result in the tables.
const CGRect kNull = CGRect::null();

// Each field is compared within 1e-9, so results such as 86.67 - 86.42 need not match bit for bit;
// what labels the failing case.
void expectNear(const CGRect& actual, const CGRect& expected, const char* what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

// The four matrix entries get a 1e-12 tolerance and the two translation entries 1e-9.
void expectNear(const CGAffineTransform& t, const CGAffineTransform& u) {
    EXPECT_NEAR(t.a, u.a, 1e-12);
    EXPECT_NEAR(t.b, u.b, 1e-12);
    EXPECT_NEAR(t.c, u.c, 1e-12);
    EXPECT_NEAR(t.d, u.d, 1e-12);
    EXPECT_NEAR(t.tx, u.tx, 1e-9);
    EXPECT_NEAR(t.ty, u.ty, 1e-9);
}

// Streams v into a QString through QDebug and trims whitespace, so comparisons see only the
// printed text.
template <typename T>
QString debugText(const T& v) {
    QString s;
    QDebug(&s) << v;
    return s.trimmed();
}

}  // namespace

TEST(CGRect, EdgesOfNormalAndNegativeSizes) {
    const CGRect r(10, 20, 86.67, 167.3);
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.maxX(), 10 + 86.67);
    EXPECT_EQ(r.midY(), 20 + 167.3 / 2);
    EXPECT_EQ(r.width(), 86.67);

    // Origin (100, 50) with size (-40, -20) covers x 60..100 and y 30..50; the accessors report
    // that span with positive width and height.
    const CGRect flipped(100, 50, -40, -20);
    EXPECT_EQ(flipped.minX(), 60);
    EXPECT_EQ(flipped.maxX(), 100);
    EXPECT_EQ(flipped.minY(), 30);
    EXPECT_EQ(flipped.midX(), 80);
    EXPECT_EQ(flipped.width(), 40);
    EXPECT_EQ(flipped.height(), 20);
    EXPECT_EQ(flipped.standardized(), CGRect(60, 30, 40, 20));
    // Equality compares stored fields, so the flipped rectangle differs from its standardized copy
    // even though both cover the same area.
    EXPECT_NE(flipped, flipped.standardized());
}

TEST(CGRect, EmptinessAndNull) {
    EXPECT_TRUE(CGRect::zero().isEmpty());
    // zero is empty but not null; only null means no rectangle at all.
    EXPECT_FALSE(CGRect::zero().isNull());
    EXPECT_TRUE(CGRect(5, 5, 10, 0).isEmpty());
    EXPECT_FALSE(CGRect(0, 0, 0.25, 10).isEmpty());  // a hairline is something
    EXPECT_TRUE(kNull.isNull());
    EXPECT_TRUE(kNull.isEmpty());
    EXPECT_TRUE(kNull.standardized().isNull());
    // Null survives standardizing and offsetting instead of becoming an ordinary rectangle.
    EXPECT_TRUE(kNull.offsetBy(3, 3).isNull());
}

TEST(CGRect, InsetAndOffset) {
    const CGRect r(0, 0, 100, 50);
    EXPECT_EQ(r.insetBy(10, 5), CGRect(10, 5, 80, 40));
    EXPECT_EQ(r.insetBy(-0.25, -0.25), CGRect(-0.25, -0.25, 100.5, 50.5));
    EXPECT_EQ(r.insetBy(50, 25), CGRect(50, 25, 0, 0));
    // Insetting a width of 100 by 60 on each side would leave -20, which yields null, whereas
    // insetting exactly to 0 keeps an empty rectangle at the centre.
    EXPECT_TRUE(r.insetBy(60, 0).isNull());
    // Negative sizes are standardized first: (100, 50, -40, -20) becomes (60, 30, 40, 20), and an
    // inset of 5 gives (65, 35, 30, 10).
    EXPECT_EQ(CGRect(100, 50, -40, -20).insetBy(5, 5), CGRect(65, 35, 30, 10));
    EXPECT_EQ(r.offsetBy(0.25, -1), CGRect(0.25, -1, 100, 50));
    // Offset also standardizes: (10, 10, -10, -10) covers (0, 0, 10, 10), which moved by 1 gives
    // (1, 1, 10, 10).
    EXPECT_EQ(CGRect(10, 10, -10, -10).offsetBy(1, 1), CGRect(1, 1, 10, 10));
}

TEST(CGRect, IntersectionTable) {
    struct Case {
        CGRect a, b, expected;
        const char* what;
    };
    // Touching edges count as no overlap and give null; the unrounded case checks that the height
    // stays near the exact difference 86.67 - 86.42.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, "overlap"},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, "contained"},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, kNull, "touching edges"},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, kNull, "disjoint"},
        {{0, 0, 10, 10}, kNull, kNull, "with null"},
        {{10, 10, -10, -10}, {5, 5, 10, 10}, {5, 5, 5, 5}, "negative size"},
        {{0, 0, 167.3, 86.67}, {0, 86.42, 10, 10}, {0, 86.42, 10, 86.67 - 86.42}, "unrounded"},
    };
    for (const Case& c : cases) {
        const CGRect r = c.a.intersection(c.b);
        // A null expectation requires intersects to be false; otherwise intersects must hold in
        // both directions.
        if (c.expected.isNull()) {
            EXPECT_TRUE(r.isNull()) << c.what;
            EXPECT_FALSE(c.a.intersects(c.b)) << c.what;
        } else {
            expectNear(r, c.expected, c.what);
            EXPECT_TRUE(c.a.intersects(c.b)) << c.what;
            EXPECT_TRUE(c.b.intersects(c.a)) << c.what;
        }
    }
}

TEST(CGRect, UnionAndContainment) {
    EXPECT_EQ(CGRect(0, 0, 10, 10).united(CGRect(20, 5, 5, 20)), CGRect(0, 0, 25, 25));
    // Null contributes nothing to a union, and the other operand is standardized: (3, 4, -1, 1)
    // becomes (2, 4, 1, 1).
    EXPECT_EQ(kNull.united(CGRect(3, 4, -1, 1)), CGRect(2, 4, 1, 1));
    EXPECT_EQ(CGRect(3, 4, 1, 1).united(kNull), CGRect(3, 4, 1, 1));
    // An empty, non-null rectangle still counts with its origin.
    EXPECT_EQ(CGRect::zero().united(CGRect(5, 5, 5, 5)), CGRect(0, 0, 10, 10));
    EXPECT_TRUE(kNull.united(kNull).isNull());

    const CGRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(CGPoint(0, 0)));
    EXPECT_TRUE(r.contains(CGPoint(9.75, 9.75)));
    // Containment is half-open: a point on the max edge at x = 10 is outside, while the min edges
    // are inside.
    EXPECT_FALSE(r.contains(CGPoint(10, 5)));
    EXPECT_FALSE(r.contains(CGPoint(5, -0.25)));
    EXPECT_FALSE(kNull.contains(CGPoint(0, 0)));

    EXPECT_TRUE(r.contains(CGRect(0, 0, 10, 10)));
    // A zero-size rectangle within the bounds counts as contained; null is neither container nor
    // contained.
    EXPECT_TRUE(r.contains(CGRect(2, 2, 0, 0)));
    EXPECT_FALSE(r.contains(CGRect(5, 5, 5.25, 1)));
    EXPECT_FALSE(r.contains(kNull));
    EXPECT_FALSE(kNull.contains(r));
}

TEST(Geometry, QtConversionsKeepExactValues) {
    const CGRect r(0.25, 86.67, 167.3, 0.25);
    EXPECT_EQ(CGRect(r.toQRectF()), r);
    // Conversion to QRectF standardizes, and null converts to an invalid QRectF.
    EXPECT_EQ(CGRect(10, 10, -4, -2).toQRectF(), QRectF(6, 8, 4, 2));
    EXPECT_FALSE(kNull.toQRectF().isValid());
    EXPECT_EQ(CGPoint(CGPoint(0.25, 1.5).toQPointF()), CGPoint(0.25, 1.5));
    EXPECT_EQ(CGSize(CGSize(86.67, 167.3).toQSizeF()), CGSize(86.67, 167.3));
    // UIEdgeInsets takes top, left, bottom, right while QMarginsF takes left, top, right, bottom,
    // so (1, 2, 3, 4) maps to (2, 1, 4, 3).
    EXPECT_EQ(UIEdgeInsets(1, 2, 3, 4).toQMarginsF(), QMarginsF(2, 1, 4, 3));
}

TEST(Geometry, DebugPrintersShowUnroundedValues) {
    // Printing uses enough digits to show 1/3 unrounded.
    EXPECT_EQ(debugText(CGRect(0.25, 86.67, 167.3, 1.0 / 3)),
              "CGRect(0.25, 86.67, 167.3, 0.3333333333333333)");
    EXPECT_EQ(debugText(kNull), "CGRect(null)");
    EXPECT_EQ(debugText(CGPoint(1, -2.5)), "CGPoint(1, -2.5)");
    EXPECT_EQ(debugText(CGSize(3, 4)), "CGSize(3, 4)");
    EXPECT_EQ(debugText(UIEdgeInsets(1, 2, 3, 4)), "UIEdgeInsets(top 1, left 2, bottom 3, right 4)");
    EXPECT_EQ(debugText(CGAffineTransform::makeTranslation(5, 6)), "CGAffineTransform(1, 0, 0, 1, 5, 6)");
}

TEST(UIEdgeInsets, InsetRect) {
    const UIEdgeInsets insets(10, 15, 0.25, 5);
    // Left 15 and top 10 move the origin; width is 100 - 15 - 5 = 80 and height is 50 - 10 - 0.25
    // = 39.75.
    EXPECT_EQ(insets.insetRect(CGRect(0, 0, 100, 50)), CGRect(15, 10, 80, 39.75));
    EXPECT_EQ(UIEdgeInsets::zero().insetRect(CGRect(1, 2, 3, 4)), CGRect(1, 2, 3, 4));
    // Insets wider than the rectangle are not clamped: 50 - 30 - 30 gives width -10.
    EXPECT_EQ(UIEdgeInsets(0, 30, 0, 30).insetRect(CGRect(0, 0, 50, 10)).size.width, -10);
    EXPECT_EQ(UIEdgeInsets(1, 2, 3, 4), UIEdgeInsets(1, 2, 3, 4));
    EXPECT_NE(UIEdgeInsets(1, 2, 3, 4), UIEdgeInsets(4, 3, 2, 1));
}

TEST(CGAffineTransform, BuildingAndApplying) {
    EXPECT_TRUE(CGAffineTransform().isIdentity());
    EXPECT_TRUE(CGAffineTransform::identity().translated(0, 0).isIdentity());
    EXPECT_FALSE(CGAffineTransform::makeScale(1, 0.999).isIdentity());

    EXPECT_EQ(CGAffineTransform::makeTranslation(5, -2).apply(CGPoint(1, 1)), CGPoint(6, -1));
    EXPECT_EQ(CGAffineTransform::makeScale(2, 3).apply(CGPoint(1, 1)), CGPoint(2, 3));
    // Sizes ignore translation; only the linear part applies.
    EXPECT_EQ(CGAffineTransform::makeTranslation(5, 5).apply(CGSize(2, 3)), CGSize(2, 3));

    // concat: the receiver first. scaled/translated: the new step first.
    const auto scale = CGAffineTransform::makeScale(2, 2);
    const auto move = CGAffineTransform::makeTranslation(10, 0);
    // scale.concat(move) takes (1, 1) to (2, 2) and then to (12, 2); move.concat(scale) takes it
    // to (11, 1) and then to (22, 2).
    EXPECT_EQ(scale.concat(move).apply(CGPoint(1, 1)), CGPoint(12, 2));
    EXPECT_EQ(move.concat(scale).apply(CGPoint(1, 1)), CGPoint(22, 2));
    // move.scaled(2, 2) applies the scale before the existing translation, matching
    // scale.concat(move) at (12, 2).
    EXPECT_EQ(move.scaled(2, 2).apply(CGPoint(1, 1)), CGPoint(12, 2));
    EXPECT_EQ(scale.translated(10, 0).apply(CGPoint(1, 1)), CGPoint(22, 2));

    const CGPoint turned = CGAffineTransform::makeRotation(std::numbers::pi / 2).apply(CGPoint(1, 0));
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);
    // Rotating by -pi/2 undoes the quarter turn that took (1, 0) to about (0, 1).
    const CGPoint turnedBack = CGAffineTransform::identity().rotated(-std::numbers::pi / 2).apply(turned);
    EXPECT_NEAR(turnedBack.x, 1, 1e-12);
    EXPECT_NEAR(turnedBack.y, 0, 1e-12);
}

TEST(CGAffineTransform, InverseRoundTrip) {
    // The inverse must undo translation, rotation and unequal scaling together.
    const auto t = CGAffineTransform::makeTranslation(86.67, -167.3).rotated(0.7).scaled(0.25, 3);
    ASSERT_TRUE(t.isInvertible());
    const auto inv = t.inverted();
    expectNear(t.concat(inv), CGAffineTransform::identity());
    expectNear(inv.concat(t), CGAffineTransform::identity());
    const CGPoint p(12.5, -3.75);
    const CGPoint back = inv.apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);

    const auto flat = CGAffineTransform::makeScale(0, 2).translated(1, 1);
    EXPECT_FALSE(flat.isInvertible());
    // A zero x scale makes the matrix singular; inverted then returns the transform unchanged
    // rather than failing.
    EXPECT_EQ(flat.inverted(), flat);
}

TEST(CGAffineTransform, RectApplyGivesTheBoundingBox) {
    struct Case {
        CGAffineTransform t;
        CGRect rect, expected;
        const char* what;
    };
    const double h = std::sqrt(2.0) * 5;  // half the diagonal of a 10 x 10 square
    // A 45-degree turn of a 10 x 10 square spans x from -h to h and y from 0 to 2h; a half turn
    // maps the corners of (1, 2, 3, 4) to (-1, -2) and (-4, -6).
    const Case cases[] = {
        {CGAffineTransform::makeRotation(std::numbers::pi / 4),
         {0, 0, 10, 10},
         {-h, 0, 2 * h, 2 * h},
         "45 degrees"},
        {CGAffineTransform::makeRotation(std::numbers::pi / 2),
         {0, 0, 20, 10},
         {-10, 0, 10, 20},
         "90 degrees"},
        {CGAffineTransform::makeRotation(std::numbers::pi), {1, 2, 3, 4}, {-4, -6, 3, 4}, "180 degrees"},
        {CGAffineTransform::makeScale(-1, 1).translated(0.25, 0),
         {0, 0, 10, 5},
         {-10.25, 0, 10, 5},
         "mirrored"},
        {CGAffineTransform::makeTranslation(3, 4), {10, 10, -10, -10}, {3, 4, 10, 10}, "negative size"},
    };
    for (const Case& c : cases) expectNear(c.t.apply(c.rect), c.expected, c.what);
    // Transforming null gives null, not a box around the origin.
    EXPECT_TRUE(CGAffineTransform::makeScale(2, 2).apply(kNull).isNull());
}

TEST(CGAffineTransform, AgreesWithQTransform) {
    const auto t = CGAffineTransform::makeTranslation(4, 5).rotated(0.3).scaled(2, 0.5);
    const QTransform q = t.toQTransform();
    const QPointF mapped = q.map(QPointF(7, -2));
    const CGPoint applied = t.apply(CGPoint(7, -2));
    EXPECT_NEAR(mapped.x(), applied.x, 1e-12);
    EXPECT_NEAR(mapped.y(), applied.y, 1e-12);
    // Converting the QTransform back gives an equal transform, so the round trip keeps exact
    // values.
    EXPECT_EQ(CGAffineTransform(q), t);
}
