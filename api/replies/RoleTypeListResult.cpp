/*
 * Registers the role types, grouped by category, under "data" for decoding on top of
 * MessageResult.
 */
#include "api/replies/RoleTypeListResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleTypeCategoryModel.h"

ZEPH_RECORD_FIELDS(RoleTypeListResult, MessageResult, ZF(data), )
