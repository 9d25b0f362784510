#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class CosplayRoleModel;
class PageResult;

// A page of the roles another user has played.
class GetCosplayRoleListByOtherUserResult : public MessageResult {
    ZEPH_RECORD(GetCosplayRoleListByOtherUserResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<CosplayRoleModel>> data;
};
