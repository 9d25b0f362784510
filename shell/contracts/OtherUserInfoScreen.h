#pragma once
#include <QtCore/QString>

class UIViewController;

// What other folders need of another user's space, which they make by name
// ("OtherUserInfoViewController"): whose space to show, set before it loads.
class OtherUserInfoScreen {
public:
    static QString typeName() { return QStringLiteral("OtherUserInfoViewController"); }
    virtual ~OtherUserInfoScreen() = default;
    virtual QString otherUserId() const = 0;
    virtual void setOtherUserId(const QString& userId) = 0;

    // Makes the space of `userId` by name and pushes it, animated, on the
    // stack that holds `from`. False (logged) when no space is registered or
    // `from` is on no stack.
    static bool pushFrom(UIViewController& from, const QString& userId);
};
