/*
 * Builds the role-page request: the factory stores userId as userid and virtualRoleId as vid,
 * matching the keys the schema registers.
 */
#include "api/requests/GetVirtualRoleParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(GetVirtualRoleParam, BaseParam, ZF(userid), ZF(vid))

std::shared_ptr<GetVirtualRoleParam> GetVirtualRoleParam::paramWithUserId(const QString& userId,
                                                                          const QString& virtualRoleId) {
    auto p = std::make_shared<GetVirtualRoleParam>();
    std::tie(p->userid, p->vid) = std::tie(userId, virtualRoleId);
    return p;
}
