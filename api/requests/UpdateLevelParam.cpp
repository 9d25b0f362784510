/*
 * Schema of the level-claim base: its seven fields after BaseParam's.
 */
#include "api/requests/UpdateLevelParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UpdateLevelParam, BaseParam, ZF(userId), ZF(userKey), ZF(roleId), ZF(obtain), ZF(obtainBy),
                   ZF(tempScore), ZF(relation))
