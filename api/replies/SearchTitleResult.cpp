/*
 * Registers the matched roles under "data" for decoding on top of MessageResult.
 */
#include "api/replies/SearchTitleResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(SearchTitleResult, MessageResult, ZF(data), )
