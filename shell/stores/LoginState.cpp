#include "shell/stores/LoginState.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"

namespace login_state {

QString notificationName() {
    return QStringLiteral("KLoginStateChangeNotification");
}

QString userInfoKey() {
    return QStringLiteral("KLoginStateChangeNotificationKey");
}

void post(Change change) {
    NotificationCenter::defaultCenter().post(notificationName(), {},
                                             {{userInfoKey(), static_cast<unsigned>(change)}});
}

std::optional<Change> changeOf(const Notification& notification) {
    if (notification.name != notificationName()) return std::nullopt;
    bool ok = false;
    const unsigned value = notification.userInfo.value(userInfoKey()).toUInt(&ok);
    if (!ok || value > static_cast<unsigned>(Change::LoggedOut)) return std::nullopt;
    return static_cast<Change>(value);
}

}  // namespace login_state
