/*
 * Keeps one process-wide Phone behind a mutex: shared() makes a LocalPhone on first use when none
 * is installed, and setShared replaces it, or clears it so the next shared() makes a new
 * LocalPhone.
 */
#include "platform/kits/Phone.h"

#include "platform/kits/LocalPhone.h"

#include <mutex>

namespace {
std::mutex& phoneSharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Phone>& phoneSharedKit() {
    static std::shared_ptr<Phone> kit;
    return kit;
}
}  // namespace

Phone::~Phone() = default;

std::shared_ptr<Phone> Phone::shared() {
    std::lock_guard lock(phoneSharedMutex());
    auto& kit = phoneSharedKit();
    if (!kit) kit = std::make_shared<LocalPhone>();
    return kit;
}

void Phone::setShared(std::shared_ptr<Phone> kit) {
    std::lock_guard lock(phoneSharedMutex());
    phoneSharedKit() = std::move(kit);
}
