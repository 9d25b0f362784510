#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class RoleModel;

// The custom role screen as the answer composer drives it; the roles folder
// registers it under typeName(). Presented modally; it dismisses itself
// before either handler runs.
class CustomRoleScreen {
public:
    // A new role: the picked role's name and picture, or the typed name.
    using ConfirmHandler = std::function<void(const std::shared_ptr<RoleModel>& role)>;
    using BackHandler = std::function<void()>;

    virtual ~CustomRoleScreen() = default;
    static QString typeName() { return QStringLiteral("CustomRoleViewController"); }

    virtual void setConfirmHandler(ConfirmHandler handler) = 0;
    virtual void setBackHandler(BackHandler handler) = 0;
};
