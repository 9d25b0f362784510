/*
 * Declares a paged record identified by both roleId and roleName; its factory requires the two
 * values together.
 */
#pragma once

#include "api/requests/PageParam.h"

// Essence pictures of one role.
class GetQuestionGoodListByRoleParam : public PageParam {
    ZEPH_RECORD(GetQuestionGoodListByRoleParam)
public:
    static std::shared_ptr<GetQuestionGoodListByRoleParam> paramWithRoleId(const QString& roleId,
                                                                           const QString& roleName);

    QString roleId, roleName;
};
