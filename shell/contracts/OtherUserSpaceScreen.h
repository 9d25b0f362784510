#pragma once
#include <QtCore/QString>

// Another user's space as the screens that open it see it; made by name.
class OtherUserSpaceScreen {
public:
    virtual ~OtherUserSpaceScreen() = default;
    static QString typeName() { return QStringLiteral("OtherUserInfoViewController"); }
    virtual void setOtherUserId(const QString& userId) = 0;
};
