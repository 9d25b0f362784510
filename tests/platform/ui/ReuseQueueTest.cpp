#include "platform/ui/ReuseQueue.h"

#include <gtest/gtest.h>

namespace {
struct ReuseQueueTestItem {
    int serial;
};
}  // namespace

// make() always builds anew; a view put back is waiting until taken or removed.
TEST(ReuseQueueTest, MakeWaitAndRemove) {
    ReuseQueue<ReuseQueueTestItem> queue;
    int made = 0;
    queue.registerFactory(
        "row", [&made] { return std::make_shared<ReuseQueueTestItem>(ReuseQueueTestItem{++made}); });
    EXPECT_EQ(queue.make("none"), nullptr);

    auto first = queue.make("row");
    queue.put("row", first);
    EXPECT_TRUE(queue.isWaiting("row", first));
    auto other = queue.make("row");  // a free one waits, yet make builds
    EXPECT_EQ(other->serial, 2);
    EXPECT_FALSE(queue.isWaiting("row", other));
    EXPECT_FALSE(queue.isWaiting("cell", first));

    queue.put("row", other);
    queue.remove("row", first);  // came back into use by another way
    EXPECT_FALSE(queue.isWaiting("row", first));
    EXPECT_EQ(queue.freeCount("row"), 1);
    bool fresh = true;
    EXPECT_EQ(queue.take("row", &fresh), other);
    EXPECT_FALSE(fresh);
    queue.remove("nothing", first);  // unknown identifier: no change
    EXPECT_EQ(queue.freeCount("row"), 0);
}
