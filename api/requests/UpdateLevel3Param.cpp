/*
 * Level-3 claim: the base template fills the shared fields into an UpdateLevel3Param, then the
 * flag is set.
 */
#include "api/requests/UpdateLevel3Param.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UpdateLevel3Param, UpdateLevelParam, ZF(level_3))

std::shared_ptr<UpdateLevel3Param> UpdateLevel3Param::paramWithUserKey(
    const QString& userKey, const QString& userId, const QString& roleId, const Number& obtain,
    const Number& obtainBy, const Number& tempScore, const QString& relation, bool level_3) {
    // T is this class, so the record made is already the subclass; only level_3 is left to set.
    auto p = UpdateLevelParam::paramWithUserKey<UpdateLevel3Param>(userKey, userId, roleId, obtain, obtainBy,
                                                                   tempScore, relation);
    p->level_3 = level_3;
    return p;
}
