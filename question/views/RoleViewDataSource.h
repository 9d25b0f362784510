#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QList>
#include <memory>

class RoleModel;
class RoleView;

// What a role strip shows. The three settings are read at every use; a
// source that does not answer them gives no plus button, no counts and no
// role at all.
class RoleViewDataSource {
public:
    virtual ~RoleViewDataSource() = default;
    virtual QList<std::shared_ptr<RoleModel>> rolesForRoleView(RoleView& view) = 0;
    virtual DelegateAnswer<bool> showPlusButtonForRoleView(RoleView&) { return std::nullopt; }
    virtual DelegateAnswer<bool> showCanUseCountForRoleView(RoleView&) { return std::nullopt; }
    virtual DelegateAnswer<qint64> maxItemCountForRoleView(RoleView&) { return std::nullopt; }
};
