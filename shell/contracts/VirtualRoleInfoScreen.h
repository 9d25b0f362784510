#pragma once
#include <QtCore/QString>

class UINavigationController;

// What other folders need of a role's page, which they make by name
// ("VirtualRoleInfoViewController"): which role to show.
class VirtualRoleInfoScreen {
public:
    static QString typeName() { return QStringLiteral("VirtualRoleInfoViewController"); }
    virtual ~VirtualRoleInfoScreen() = default;
    virtual void setVirtualRoleId(const QString& roleId) = 0;
    virtual void setVirtualRoleName(const QString& roleName) = 0;

    // Makes the page of the role by name and pushes it, animated, on `nav`.
    // False (logged) when no role page is registered or there is no stack.
    static bool pushOn(UINavigationController* nav, const QString& roleId, const QString& roleName);
};
