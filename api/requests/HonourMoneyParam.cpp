/*
 * Builds the honor red-packet claim: the schema registers userid, user_key and role_id, and the
 * factory maps userId, userKey and roleId onto them in that order.
 */
#include "api/requests/HonourMoneyParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(HonourMoneyParam, BaseParam, ZF(userid), ZF(user_key), ZF(role_id))

std::shared_ptr<HonourMoneyParam> HonourMoneyParam::paramWithUserId(const QString& userId,
                                                                    const QString& userKey,
                                                                    const QString& roleId) {
    auto p = std::make_shared<HonourMoneyParam>();
    std::tie(p->userid, p->user_key, p->role_id) = std::tie(userId, userKey, roleId);
    return p;
}
