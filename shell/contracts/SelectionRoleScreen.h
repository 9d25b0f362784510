#pragma once
#include <QtCore/QString>

#include <functional>
#include <memory>

class RoleModel;
class UIViewController;

// The picker of a role among the user's honours, as the answer composer
// drives it; the honors folder registers it under typeName(). The picker
// never closes itself: its opener pops it from confirmBlock.
class SelectionRoleScreen {
public:
    using ConfirmBlock = std::function<void(const std::shared_ptr<UIViewController>& picker)>;

    virtual ~SelectionRoleScreen() = default;
    static QString typeName() { return QStringLiteral("SelectionRoleViewController"); }

    // The choice: set by the opener, replaced at confirmation (null: none).
    virtual std::shared_ptr<RoleModel> selectRole() const = 0;
    virtual void setSelectRole(const std::shared_ptr<RoleModel>& role) = 0;
    virtual void setConfirmBlock(ConfirmBlock block) = 0;
};
