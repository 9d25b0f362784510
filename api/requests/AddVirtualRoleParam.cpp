/*
 * Builds the request that adds a role by name and follows it, declaring userid, virtualrole and
 * user_key as fields over BaseParam's.
 */
#include "api/requests/AddVirtualRoleParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AddVirtualRoleParam, BaseParam, ZF(userid), ZF(virtualrole), ZF(user_key))

std::shared_ptr<AddVirtualRoleParam> AddVirtualRoleParam::paramWithUserid(const QString& userid,
                                                                          const QString& virtualrole,
                                                                          const QString& userKey) {
    auto p = std::make_shared<AddVirtualRoleParam>();
    // The camel-case userKey argument is stored under the snake-case user_key field, which is the
    // key the form sends.
    std::tie(p->userid, p->virtualrole, p->user_key) = std::tie(userid, virtualrole, userKey);
    return p;
}
