/*
 * Sends and reads the login-state broadcast: post stores the change's number under the key, and
 * changeOf turns it back, so both depend on the same name, key and numbering.
 */
#include "shell/stores/LoginState.h"
#include "shell/contracts/NotificationNames.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"

namespace login_state {

void post(Change change) {
    NotificationCenter::defaultCenter().post(
        kLoginStateChangeNotification, {},
        {{kLoginStateChangeNotificationKey, static_cast<unsigned>(change)}});
}

std::optional<Change> changeOf(const Notification& notification) {
    if (notification.name != kLoginStateChangeNotification) return std::nullopt;
    bool ok = false;
    const unsigned value = notification.userInfo.value(kLoginStateChangeNotificationKey).toUInt(&ok);
    // Refuses a non-numeric value or one past LoggedOut, so no unnamed Change is ever made.
    if (!ok || value > static_cast<unsigned>(Change::LoggedOut)) return std::nullopt;
    return static_cast<Change>(value);
}

}  // namespace login_state
