#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class RoleModel;

// A page of the roles the user follows.
class VirtualRoleListResult : public MessageResult {
    ZEPH_RECORD(VirtualRoleListResult)
public:
    QList<std::shared_ptr<RoleModel>> data;
    std::shared_ptr<PageResult> page;
};
