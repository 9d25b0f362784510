/*
 * Builds the role-list request for the answer composer; the factory stores userId as userid and
 * roleName as title, the keys the schema registers.
 */
#include "api/requests/GetRoleListByAnswerPageParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetRoleListByAnswerPageParam, BaseParam, ZF(userid), ZF(title))

std::shared_ptr<GetRoleListByAnswerPageParam> GetRoleListByAnswerPageParam::paramWithUserId(
    const QString& userId, const QString& roleName) {
    auto p = std::make_shared<GetRoleListByAnswerPageParam>();
    std::tie(p->userid, p->title) = std::tie(userId, roleName);
    return p;
}
