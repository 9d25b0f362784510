#pragma once
#include <QtCore/QString>

// What other folders need of the list of roles of one type, which they make
// by name ("RoleListByTypeViewController"): the type to list.
class RoleListByTypeScreen {
public:
    static QString typeName() { return QStringLiteral("RoleListByTypeViewController"); }
    virtual ~RoleListByTypeScreen() = default;
    virtual void setRoleTypeId(const QString& roleTypeId) = 0;
};
