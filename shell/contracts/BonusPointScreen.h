#pragma once
#include <QtCore/QString>

#include <memory>

class UIView;

// The points-gained strip (what the user gained while away) as its opener
// sees it. The honors folder registers the view under typeName(); the home
// screen makes it by name, so it never includes that folder.
class BonusPointScreen {
public:
    static QString typeName() { return QStringLiteral("BonusPointView"); }
    virtual ~BonusPointScreen() = default;

    // The name in the greeting.
    virtual void setRoleName(const QString& name) = 0;
    // Starts the first count; the second follows when it ends.
    virtual void setRoleNumber(const QString& number) = 0;
    // Only stored: it must come before the first count ends.
    virtual void setCoinNumber(const QString& number) = 0;

    // A new registered popup, screen wide; null when none is registered.
    static std::shared_ptr<UIView> bonusPointView();
};
