/*
 * Implements the owner and administrator tests on top of the three virtual accessors, and keeps
 * one installed context for the whole process. That slot starts as an empty Fixed context, so
 * callers can ask before the shell installs one.
 */
#include "api/records/AccountContext.h"

namespace {

std::shared_ptr<const AccountContext>& installed() {
    static std::shared_ptr<const AccountContext> context = std::make_shared<AccountContext::Fixed>();
    return context;
}

}  // namespace

AccountContext::~AccountContext() = default;

bool AccountContext::isSignedInUser(const QString& ownerUserId) const {
    const QString me = userId();
    // Without the emptiness check, an empty owner id would match an empty signed-in id.
    return !me.isEmpty() && ownerUserId == me;
}

bool AccountContext::isAdministrator(const QString& id) const {
    if (id.isEmpty()) return false;
    return administratorIds().contains(id);
}

bool AccountContext::isOwnerOrAdministrator(const QString& ownerUserId) const {
    // An administrator passes for any owner id, even an empty one.
    return isSignedInUser(ownerUserId) || isAdministrator(userId());
}

std::shared_ptr<const AccountContext> AccountContext::current() { return installed(); }

void AccountContext::setCurrent(std::shared_ptr<const AccountContext> context) {
    installed() = context ? std::move(context) : std::make_shared<Fixed>();
}
