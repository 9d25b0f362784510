#pragma once

#include <QtCore/QString>
#include <optional>

class Notification;

// The one broadcast of a login-state change: kLoginStateChangeNotification,
// no object, userInfo {kLoginStateChangeNotificationKey: 0, 1 or 2} as an
// unsigned number. The messaging connection and screens with per-user data
// observe it.
namespace login_state {

enum class Change : unsigned {
    Anonymous = 0,  // the user chose to go on without logging in
    LoggedIn = 1,   // a social login succeeded and the account is stored
    LoggedOut = 2,  // the user logged out and the account was cleared
};

// Posts on the default centre (main thread).
void post(Change change);

// The change a login-state notification carries; nothing for another
// notification or a value outside 0..2.
std::optional<Change> changeOf(const Notification& notification);

}  // namespace login_state
