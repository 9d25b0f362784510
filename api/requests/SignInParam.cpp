/*
 * Builds a daily sign-in request for one role from the user id, role id and user key.
 */
#include "api/requests/SignInParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SignInParam, BaseParam, ZF(vid), ZF(userid), ZF(user_key))

std::shared_ptr<SignInParam> SignInParam::paramWithUserId(const QString& userId, const QString& virtualRoleId,
                                                          const QString& userKey) {
    auto p = std::make_shared<SignInParam>();
    // virtualRoleId goes to vid and userKey to user_key. The argument order differs from the table
    // order.
    std::tie(p->userid, p->vid, p->user_key) = std::tie(userId, virtualRoleId, userKey);
    return p;
}
