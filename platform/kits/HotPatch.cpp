/*
 * Keeps one app-wide HotPatch client behind a mutex: shared() hands out the installed client and
 * setShared() swaps it, while callers keep whatever client they already hold.
 */
#include "platform/kits/HotPatch.h"

#include "platform/kits/LocalHotPatch.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<HotPatch>& sharedKit() {
    static std::shared_ptr<HotPatch> kit;
    return kit;
}

}  // namespace

HotPatch::~HotPatch() = default;

std::shared_ptr<HotPatch> HotPatch::shared() {
    std::lock_guard lock(sharedMutex());
    auto& kit = sharedKit();
    // After setShared(nullptr) this also applies, so the next shared() installs a fresh
    // LocalHotPatch.
    if (!kit) kit = std::make_shared<LocalHotPatch>();
    return kit;
}

void HotPatch::setShared(std::shared_ptr<HotPatch> kit) {
    std::lock_guard lock(sharedMutex());
    sharedKit() = std::move(kit);
}
