/*
 * Maps an intimacy row's fields and decides whether a reward waits by passing the four claimed
 * flags, in level order, to the shared threshold check.
 */
#include "api/records/IntimacyModel.h"

#include "api/records/IntimacyLevels.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(IntimacyModel, Record, ZF(sum), ZF(userId), ZF(roleId), ZF(roleName), ZF(photoUrl),
                   ZF(obtain), ZF(obtainBy), ZF(totalScore), ZF(totalTemp), ZF(date), ZF(flag), ZF(level_1),
                   ZF(level_2), ZF(level_3), ZF(level_4), ZF(relation), ZF(expand), )

bool IntimacyModel::hasRewardToClaim() const {
    return intimacy::hasRewardToClaim(totalScore, {level_1, level_2, level_3, level_4});
}
