#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class RoleTypeCategoryModel;

// The role types grouped by category (no paging block).
class RoleTypeListResult : public MessageResult {
    ZEPH_RECORD(RoleTypeListResult)
public:
    QList<std::shared_ptr<RoleTypeCategoryModel>> data;
};
