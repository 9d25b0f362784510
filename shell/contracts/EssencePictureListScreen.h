#pragma once
#include <QtCore/QString>

// What other folders need of the essence picture list, which they make by
// name ("EssencePictureListViewController"): which pictures to list, set
// before the screen loads. The title goes through the screen base.
//   0 the home columns' pictures, 1 the signed-in user's (with a count
//   line), 2 one role's (by name), 3 another user's.
class EssencePictureListScreen {
public:
    static QString typeName() { return QStringLiteral("EssencePictureListViewController"); }
    virtual ~EssencePictureListScreen() = default;
    virtual void setDisplayEssencePictureListType(quint64 type) = 0;
    virtual void setUserId(const QString& userId) = 0;
    virtual void setRoleId(const QString& roleId) = 0;
    virtual void setRoleName(const QString& roleName) = 0;
};
