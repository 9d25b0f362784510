#pragma once
#include <QtCore/QString>

// What other folders need of another user's space, which they make by name
// ("OtherUserInfoViewController"): whose space to show, set before it loads.
class OtherUserInfoScreen {
public:
    static QString screenTypeName() { return QStringLiteral("OtherUserInfoViewController"); }
    virtual ~OtherUserInfoScreen() = default;
    virtual QString otherUserId() const = 0;
    virtual void setOtherUserId(const QString& userId) = 0;
};
