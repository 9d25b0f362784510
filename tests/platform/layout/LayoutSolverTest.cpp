#include "platform/layout/LayoutSolver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using R = LayoutSolver::Relation;
using T = LayoutSolver::Term;
constexpr int kReq = LayoutSolver::required;

// x  REL  value, as the solver's "x - value REL 0".
bool pin(LayoutSolver& s, int var, R rel, double value, int level = kReq) {
    const T t{var, 1};
    return s.add(&t, 1, -value, rel, level);
}

// a - b  REL  value
bool diff(LayoutSolver& s, int a, int b, R rel, double value, int level = kReq) {
    const T t[] = {{a, 1}, {b, -1}};
    return s.add(t, 2, -value, rel, level);
}

TEST(LayoutSolver, EqualitiesChainThroughVariables) {
    LayoutSolver s(3, 1);
    ASSERT_TRUE(pin(s, 0, R::equal, 10));
    ASSERT_TRUE(diff(s, 1, 0, R::equal, 7));  // b = a + 7
    ASSERT_TRUE(diff(s, 2, 1, R::equal, -3));
    ASSERT_TRUE(s.optimize());
    EXPECT_DOUBLE_EQ(s.value(0), 10);
    EXPECT_DOUBLE_EQ(s.value(1), 17);
    EXPECT_DOUBLE_EQ(s.value(2), 14);
}

TEST(LayoutSolver, InequalitiesBoundWeakerWishes) {
    struct Case {
        R rel;
        double bound;
        double wish;
        double expected;
    };
    const Case cases[] = {
        {R::lessOrEqual, 10, 25, 10},     // capped
        {R::lessOrEqual, 10, 4, 4},       // free below the cap
        {R::greaterOrEqual, 10, 4, 10},   // floored
        {R::greaterOrEqual, 10, 25, 25},  // free above the floor
    };
    for (const Case& c : cases) {
        LayoutSolver s(1, 1);
        ASSERT_TRUE(pin(s, 0, c.rel, c.bound));
        ASSERT_TRUE(pin(s, 0, R::equal, c.wish, 0));
        ASSERT_TRUE(s.optimize());
        EXPECT_NEAR(s.value(0), c.expected, 1e-9) << c.bound << " " << c.wish;
    }
}

TEST(LayoutSolver, StrongerLevelWinsWhateverTheWeakerErrorsAddUpTo) {
    // Level 0 wants x = 10; three level-1 wishes want 100: no sum of weaker
    // errors outweighs a stronger one.
    LayoutSolver s(1, 2);
    ASSERT_TRUE(pin(s, 0, R::equal, 100, 1));
    ASSERT_TRUE(pin(s, 0, R::equal, 100, 1));
    ASSERT_TRUE(pin(s, 0, R::equal, 10, 0));
    ASSERT_TRUE(pin(s, 0, R::equal, 100, 1));
    ASSERT_TRUE(s.optimize());
    EXPECT_NEAR(s.value(0), 10, 1e-9);
}

TEST(LayoutSolver, WithinALevelErrorsAddUp) {
    LayoutSolver s(1, 1);
    ASSERT_TRUE(pin(s, 0, R::equal, 100, 0));
    ASSERT_TRUE(pin(s, 0, R::equal, 100, 0));
    ASSERT_TRUE(pin(s, 0, R::equal, 10, 0));
    ASSERT_TRUE(s.optimize());
    EXPECT_NEAR(s.value(0), 100, 1e-9);
}

TEST(LayoutSolver, ConflictingRequiredConstraintIsRefused) {
    struct Case {
        const char* name;
        R rel;
        double value;
    };
    // x = 5 is in place; each second constraint rules it out.
    const Case cases[] = {
        {"equal", R::equal, 6},
        {"at most", R::lessOrEqual, 4},
        {"at least", R::greaterOrEqual, 6},
    };
    for (const Case& c : cases) {
        LayoutSolver s(1, 1);
        ASSERT_TRUE(pin(s, 0, R::equal, 5));
        EXPECT_FALSE(pin(s, 0, c.rel, c.value)) << c.name;
    }
    // Implied or compatible ones are taken.
    LayoutSolver s(2, 1);
    ASSERT_TRUE(pin(s, 0, R::equal, 5));
    ASSERT_TRUE(diff(s, 1, 0, R::equal, 1));
    EXPECT_TRUE(pin(s, 1, R::equal, 6));
    EXPECT_TRUE(pin(s, 1, R::lessOrEqual, 8));
    EXPECT_TRUE(pin(s, 1, R::greaterOrEqual, 6));
}

TEST(LayoutSolver, ConflictThroughAChainOfInequalities) {
    // a <= b - 10, b <= c - 10, c <= a: impossible.
    LayoutSolver s(3, 1);
    ASSERT_TRUE(diff(s, 0, 1, R::lessOrEqual, -10));
    ASSERT_TRUE(diff(s, 1, 2, R::lessOrEqual, -10));
    EXPECT_FALSE(diff(s, 2, 0, R::lessOrEqual, 0));
}

TEST(LayoutSolver, UnconstrainedVariablesStayAtZero) {
    LayoutSolver s(2, 1);
    ASSERT_TRUE(diff(s, 0, 1, R::greaterOrEqual, 0));
    ASSERT_TRUE(s.optimize());
    EXPECT_DOUBLE_EQ(s.value(0), 0);
    EXPECT_DOUBLE_EQ(s.value(1), 0);
}

TEST(LayoutSolver, DegenerateSystemsTerminate) {
    // Many zero-slack inequalities over the same few variables: the kind of
    // tableau that cycles without an anti-cycling rule.
    LayoutSolver s(6, 3);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            if (i != j) {
                ASSERT_TRUE(diff(s, i, j, R::lessOrEqual, 0, j % 3));
            }
        }
        ASSERT_TRUE(pin(s, i, R::equal, i * 10.0, 2));
    }
    EXPECT_TRUE(s.optimize());
    for (int i = 1; i < 6; ++i) EXPECT_NEAR(s.value(i), s.value(0), 1e-9);
}

}  // namespace
