/*
 * Holds the process-wide composer kit behind a mutex. shared() creates a LocalMessageComposer on
 * first use unless setShared installed another kit. Passing null to setShared makes the next
 * shared() create a fresh local composer.
 */
#include "platform/kits/MessageComposer.h"

#include "platform/kits/LocalMessageComposer.h"
#include "platform/persistence/Settings.h"

#include <mutex>

namespace {
std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<MessageComposer>& sharedKit() {
    static std::shared_ptr<MessageComposer> kit;
    return kit;
}
}  // namespace

MessageComposer::~MessageComposer() = default;

bool MessageComposer::canSendText() {
    return Settings::boolean(QStringLiteral("sms.canSendText"), false);
}

std::shared_ptr<MessageComposer> MessageComposer::shared() {
    std::lock_guard lock(sharedMutex());
    auto& kit = sharedKit();
    if (!kit) kit = std::make_shared<LocalMessageComposer>();
    return kit;
}

void MessageComposer::setShared(std::shared_ptr<MessageComposer> kit) {
    std::lock_guard lock(sharedMutex());
    sharedKit() = std::move(kit);
}
