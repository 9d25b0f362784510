/*
 * Lists the intimacy fields for the record schema and works out whether a reward is waiting to be
 * claimed.
 */
#include "api/records/VirtualRoleMoreInfo.h"

#include "api/records/IntimacyLevels.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(VirtualRoleMoreInfo, Record, ZF(totalScore), ZF(relation), ZF(roleName), ZF(date),
                   ZF(level_1), ZF(level_2), ZF(level_3), ZF(level_4), ZF(obtain), ZF(obtainBy), ZF(flag),
                   ZF(userId), ZF(photoUrl), ZF(roleId), )

bool VirtualRoleMoreInfo::hasRewardToClaim() const {
    // Passes the four claimed flags in level order, level_1 first, together with the points; the
    // reckoning itself is left to intimacy::hasRewardToClaim.
    return intimacy::hasRewardToClaim(totalScore, {level_1, level_2, level_3, level_4});
}
