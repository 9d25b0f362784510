/*
 * Builds the request that credits a share made in a role's name, from the user id, user key and
 * role.
 */
#include "api/requests/ShareHonorParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(ShareHonorParam, BaseParam, ZF(userid), ZF(user_key), ZF(virtualrole))

std::shared_ptr<ShareHonorParam> ShareHonorParam::paramWithUserId(const QString& userId,
                                                                  const QString& userKey,
                                                                  const QString& virtualrole) {
    auto p = std::make_shared<ShareHonorParam>();
    // The camel-case arguments land in the differently named fields userid and user_key.
    std::tie(p->userid, p->user_key, p->virtualrole) = std::tie(userId, userKey, virtualrole);
    return p;
}
