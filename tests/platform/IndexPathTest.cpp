/*
 * Tests IndexPath as a section-and-row pair. forRow and forItem take the index first and the
 * section second, while the constructor takes the section first. Paths order by section, then row.
 * They hash for both QSet and std::unordered_set and print through QDebug.
 */
#include "platform/foundation/IndexPath.h"

#include <QtCore/QDebug>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

TEST(IndexPath, RowAndItemNameTheSameIndex) {
    const IndexPath p = IndexPath::forRow(3, 1);
    EXPECT_EQ(p.section(), 1);
    EXPECT_EQ(p.row(), 3);
    EXPECT_EQ(p.item(), 3);
    EXPECT_EQ(p, IndexPath::forItem(3, 1));
    EXPECT_EQ(p, IndexPath(1, 3));
    // Because the constructor order is (section, row), IndexPath(3, 1) is section 3 and differs
    // from p.
    EXPECT_NE(p, IndexPath(3, 1));
}

TEST(IndexPath, OrdersBySectionThenRow) {
    std::vector<IndexPath> paths = {{1, 0}, {0, 5}, {1, -1}, {0, 0}, {2, 0}};
    std::sort(paths.begin(), paths.end());
    const std::vector<IndexPath> expected = {{0, 0}, {0, 5}, {1, -1}, {1, 0}, {2, 0}};
    EXPECT_EQ(paths, expected);
    EXPECT_LT(IndexPath(0, 100), IndexPath(1, 0));
}

TEST(IndexPath, HashesInQtAndStandardSets) {
    QSet<IndexPath> q{{0, 1}, {1, 0}, {0, 1}};
    std::unordered_set<IndexPath> s{{0, 1}, {1, 0}, {0, 1}};
    EXPECT_EQ(q.size(), 2);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_TRUE(q.contains(IndexPath(1, 0)));
    EXPECT_TRUE(s.contains(IndexPath(0, 1)));
    // Swapped components must hash differently, so the hash depends on position.
    EXPECT_NE(qHash(IndexPath(0, 1)), qHash(IndexPath(1, 0)));
}

TEST(IndexPath, DebugText) {
    QString text;
    QDebug(&text) << IndexPath(2, 7);
    EXPECT_EQ(text.trimmed(), "IndexPath(2, 7)");
}
