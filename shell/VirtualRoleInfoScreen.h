#pragma once
#include <QtCore/QString>

// What other folders need of a role's page, which they make by name
// ("VirtualRoleInfoViewController"): which role to show.
class VirtualRoleInfoScreen {
public:
    static QString typeName() { return QStringLiteral("VirtualRoleInfoViewController"); }
    virtual ~VirtualRoleInfoScreen() = default;
    virtual void setVirtualRoleId(const QString& roleId) = 0;
    virtual void setVirtualRoleName(const QString& roleName) = 0;
};
