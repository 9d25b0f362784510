#include "platform/ui/LiveObjectCount.h"

#include <atomic>

namespace {
// Views live on the main thread, but a background job may drop the last
// reference to one: atomics keep the counts exact.
std::atomic<qint64> liveObjectViews{0};
std::atomic<qint64> liveObjectControllers{0};
}  // namespace

qint64 LiveObjectCount::views() {
    return liveObjectViews.load();
}
qint64 LiveObjectCount::controllers() {
    return liveObjectControllers.load();
}
void LiveObjectCount::viewCreated() {
    ++liveObjectViews;
}
void LiveObjectCount::viewDestroyed() {
    --liveObjectViews;
}
void LiveObjectCount::controllerCreated() {
    ++liveObjectControllers;
}
void LiveObjectCount::controllerDestroyed() {
    --liveObjectControllers;
}
