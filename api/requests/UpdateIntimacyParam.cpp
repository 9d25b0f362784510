/*
 * Builds the intimacy-reward claim record: the field list follows BaseParam's, and a factory fills
 * the identifying strings.
 */
#include "api/requests/UpdateIntimacyParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(UpdateIntimacyParam, BaseParam, ZF(photoUrl), ZF(userId), ZF(userKey), ZF(roleId),
                   ZF(obtain), ZF(obtainBy), ZF(tempScore), ZF(level_1), ZF(level_2), ZF(level_3),
                   ZF(level_4), ZF(relation))

std::shared_ptr<UpdateIntimacyParam> UpdateIntimacyParam::paramWithUserId(const QString& userId,
                                                                          const QString& userKey,
                                                                          const QString& roleId) {
    auto p = std::make_shared<UpdateIntimacyParam>();
    // Pairs by position, id first, unlike UpdateLevelParam's key-first factory; scores stay 0,
    // flags false, photoUrl and relation empty.
    std::tie(p->userId, p->userKey, p->roleId) = std::tie(userId, userKey, roleId);
    return p;
}
