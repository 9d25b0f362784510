/*
 * Builds the badge composition request, declaring userid, user_key and virtuaRoleId as its fields
 * over BaseParam's.
 */
#include "api/requests/BadgeSynthesisParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(BadgeSynthesisParam, BaseParam, ZF(userid), ZF(user_key), ZF(virtuaRoleId))

std::shared_ptr<BadgeSynthesisParam> BadgeSynthesisParam::paramWithUserId(const QString& userId,
                                                                          const QString& userKey,
                                                                          const QString& virtuaRoleId) {
    auto p = std::make_shared<BadgeSynthesisParam>();
    // Arguments map by position; userKey goes into user_key, and virtuaRoleId keeps the exact
    // spelling the form key uses.
    std::tie(p->userid, p->user_key, p->virtuaRoleId) = std::tie(userId, userKey, virtuaRoleId);
    return p;
}
