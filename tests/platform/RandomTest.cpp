/*
 * Checks that a seeded Random gives a reproducible sequence from uniform, next32 and bit, both for
 * its own instances and for the shared one. It also checks that uniform stays within [0, n) and
 * reaches every value for small n, that it returns 0 for n of zero or below, and that bit is close
 * to fair. The draws helper interleaves all three calls, so a divergence in any one of them shows
 * up as a mismatch.
 */
#include "platform/foundation/Random.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace {

// Makes 150 draws by interleaving the three calls fifty times, so two sources compare equal only
// if they agree on every call in order.
std::vector<qint64> draws(Random& r) {
    std::vector<qint64> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.uniform(22));
        out.push_back(r.next32());
        out.push_back(r.bit());
    }
    return out;
}

}  // namespace

TEST(Random, ASeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));

    // Reseeding a source that has already been used must restart its sequence exactly, not carry
    // on from its old state.
    a.seed(42);
    EXPECT_EQ(draws(a), first);

    // The shared source can be seeded by a test and predicted with another.
    Random::shared().seed(7);
    Random expected(7);
    EXPECT_EQ(draws(Random::shared()), draws(expected));
}

TEST(Random, TheSequenceIsFixedAcrossMachines) {
    // mt19937 and our own range reduction are fully specified: a seed must
    // give these values everywhere, so tests may rely on them.
    Random r(1);
    // Every draw advances the same generator, so reordering these calls would change every
    // expected value.
    const std::vector<qint64> got{r.uniform(22), r.uniform(2000), qint64(r.next32()), r.bit()};
    EXPECT_EQ(got, (std::vector<qint64>{10, 665, 1677398595, 1}));
}

TEST(Random, UniformStaysInRangeAndReachesEveryValue) {
    Random r(3);
    struct Case {
        qint64 n;
        int rounds;
    };
    for (const Case c : {Case{1, 10}, Case{2, 200}, Case{3, 300}, Case{22, 2000}}) {
        std::set<qint64> seen;
        for (int i = 0; i < c.rounds; ++i) {
            const qint64 v = r.uniform(c.n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, c.n);
            seen.insert(v);
        }
        EXPECT_EQ(qint64(seen.size()), c.n) << "n = " << c.n;
    }
    // Ranges above 32 bits, up to the largest qint64, must also stay within [0, big) and never
    // come out negative.
    for (qint64 big : {qint64(std::numeric_limits<quint32>::max()) + 1, qint64(1) << 40,
                       std::numeric_limits<qint64>::max()}) {
        for (int i = 0; i < 100; ++i) {
            const qint64 v = r.uniform(big);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, big);
        }
    }
}

TEST(Random, EmptyOrNegativeRangesGiveZero) {
    Random r(5);
    for (qint64 n : {qint64(0), qint64(-1), std::numeric_limits<qint64>::min()}) EXPECT_EQ(r.uniform(n), 0);
}

TEST(Random, BitsAreRoughlyFair) {
    Random r(11);
    int ones = 0;
    for (int i = 0; i < 10000; ++i) ones += r.bit() ? 1 : 0;
    // Fair bits would give about 5000 ones in 10000 draws, and the check allows 300 either side.
    EXPECT_GT(ones, 4700);
    EXPECT_LT(ones, 5300);
}
