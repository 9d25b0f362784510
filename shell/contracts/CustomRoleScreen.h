#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class RoleModel;
class UIViewController;

// The custom role screen as the answer composer and the question editor
// drive it; the roles folder registers it under typeName(). Presented
// modally; it dismisses itself before either handler runs.
class CustomRoleScreen {
public:
    // A new role: the picked role's name and picture, or the typed name
    // exactly as typed, whatever its length.
    using ConfirmHandler = std::function<void(const std::shared_ptr<RoleModel>& role)>;
    using BackHandler = std::function<void()>;

    virtual ~CustomRoleScreen() = default;
    static QString typeName() { return QStringLiteral("CustomRoleViewController"); }

    virtual void setConfirmHandler(ConfirmHandler handler) = 0;
    virtual void setBackHandler(BackHandler handler) = 0;

    // Makes the picker by name, gives it the handlers and presents it from
    // `opener`, animated, over the opener's context: the opener stays in
    // sight behind the picker's translucent backdrop. False (logged) when no
    // picker is registered.
    static bool presentFrom(UIViewController& opener, ConfirmHandler confirm, BackHandler back);
};
