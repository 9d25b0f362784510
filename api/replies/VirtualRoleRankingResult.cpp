/*
 * Declares data and page on top of MessageResult; PageResult is included so the forward-declared
 * pointer type is complete.
 */
#include "api/replies/VirtualRoleRankingResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/VirtualRoleModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(VirtualRoleRankingResult, MessageResult, ZF(data), ZF(page), )
