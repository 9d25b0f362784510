/*
 * Registers the paging block and the recommended roles under "list" for decoding on top of
 * MessageResult.
 */
#include "api/replies/RecommendAttentionVirtualRoleListResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(RecommendAttentionVirtualRoleListResult, MessageResult, ZF(page), ZF(list), )
