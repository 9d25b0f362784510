/*
 * Level-2 claim: the base template fills the shared fields into an UpdateLevel2Param, then the
 * flag is set.
 */
#include "api/requests/UpdateLevel2Param.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UpdateLevel2Param, UpdateLevelParam, ZF(level_2))

std::shared_ptr<UpdateLevel2Param> UpdateLevel2Param::paramWithUserKey(
    const QString& userKey, const QString& userId, const QString& roleId, const Number& obtain,
    const Number& obtainBy, const Number& tempScore, const QString& relation, bool level_2) {
    // T is this class, so the record made is already the subclass; only level_2 is left to set.
    auto p = UpdateLevelParam::paramWithUserKey<UpdateLevel2Param>(userKey, userId, roleId, obtain, obtainBy,
                                                                   tempScore, relation);
    p->level_2 = level_2;
    return p;
}
