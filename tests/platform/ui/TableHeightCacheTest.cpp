#include "platform/ui/TableHeightCache.h"

#include <gtest/gtest.h>

// Heights hold for one width; moves carry them to their rows' new paths or drop them.
TEST(TableHeightCacheTest, WidthAndMoves) {
    TableHeightCache cache;
    EXPECT_FALSE(cache.heightAt(IndexPath(0, 0), 320));
    cache.insert(IndexPath(0, 0), 50);
    cache.insert(IndexPath(0, 1), 60);
    cache.insert(IndexPath(1, 0), 70);
    EXPECT_EQ(cache.heightAt(IndexPath(0, 1), 320), 60);

    // A row inserted above row 1 of section 0; section 1 goes.
    cache.move([](const IndexPath& p) -> std::optional<IndexPath> {
        if (p.section() == 1) return std::nullopt;
        return p.row() >= 1 ? IndexPath(p.section(), p.row() + 1) : p;
    });
    EXPECT_TRUE(cache.contains(IndexPath(0, 0)));
    EXPECT_FALSE(cache.contains(IndexPath(0, 1)));
    EXPECT_EQ(cache.heightAt(IndexPath(0, 2), 320), 60);
    EXPECT_FALSE(cache.contains(IndexPath(1, 0)));

    cache.insert(IndexPath(3, 0), 80);
    cache.removeSection(0);
    EXPECT_FALSE(cache.contains(IndexPath(0, 0)));
    EXPECT_FALSE(cache.contains(IndexPath(0, 2)));
    EXPECT_TRUE(cache.contains(IndexPath(3, 0)));

    // Another width empties it.
    EXPECT_FALSE(cache.heightAt(IndexPath(3, 0), 375));
    EXPECT_FALSE(cache.contains(IndexPath(3, 0)));
}
