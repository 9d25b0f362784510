/*
 * Keeps the app's one Analytics kit in a mutex-guarded static pointer; shared() makes a
 * LocalAnalytics on first use, and after setShared(nullptr) the next shared() makes a new one.
 */
#include "platform/kits/Analytics.h"

#include "platform/kits/LocalAnalytics.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Analytics>& sharedKit() {
    static std::shared_ptr<Analytics> kit;
    return kit;
}

}  // namespace

Analytics::~Analytics() = default;

std::shared_ptr<Analytics> Analytics::shared() {
    std::lock_guard lock(sharedMutex());
    auto& kit = sharedKit();
    if (!kit) kit = std::make_shared<LocalAnalytics>();
    return kit;
}

void Analytics::setShared(std::shared_ptr<Analytics> kit) {
    std::lock_guard lock(sharedMutex());
    sharedKit() = std::move(kit);
}
