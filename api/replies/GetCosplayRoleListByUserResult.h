#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class CosplayRoleModel;
class PageResult;

// A page of the roles the signed-in user has played.
class GetCosplayRoleListByUserResult : public MessageResult {
    ZEPH_RECORD(GetCosplayRoleListByUserResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<CosplayRoleModel>> data;
};
