/*
 * Lists UserInfoCountModel's counters for the record schema; each one is mapped under its own
 * name.
 */
#include "api/records/UserInfoCountModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UserInfoCountModel, Record, ZF(composeCount), ZF(honorCount), ZF(handInCount),
                   ZF(handInedCount), ZF(fansCount), ZF(concernedTrueUsers), ZF(concernedVirtualUsers),
                   ZF(inviteByCount), ZF(intimacy), ZF(jingCount), )
