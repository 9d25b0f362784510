/*
 * Declares data, the ranked roles, as the one field this reply adds to MessageResult.
 */
#include "api/replies/VirtualRoleRankResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/VirtualRoleRankModel.h"

ZEPH_RECORD_FIELDS(VirtualRoleRankResult, MessageResult, ZF(data), )
