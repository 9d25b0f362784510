#pragma once
#include <QtCore/QString>

class BaseViewController;

// The feeds' follow of a recommended role: sent at once for the signed-in
// user (the reply is not read: no toast, no honor), else after a platform
// login on the login screen, which has no anonymous entry. An anonymous
// outcome says following needs an account and leaves the login screen up.
class RoleFollowGate {
public:
    RoleFollowGate() = delete;

    static QString loginTipText() { return QStringLiteral("登录后可进行关注"); }
    static QString anonymousText() { return QStringLiteral("匿名登录不能关注"); }

    static void followRole(BaseViewController& from, const QString& roleId);
};
