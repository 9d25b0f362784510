#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class RoleModel;
class RoleTypeModel;

// A page of the roles of one role type, and that role type.
class GetRoleListByTypeResult : public MessageResult {
    ZEPH_RECORD(GetRoleListByTypeResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<RoleModel>> data;
    std::shared_ptr<RoleTypeModel> roleType;
};
