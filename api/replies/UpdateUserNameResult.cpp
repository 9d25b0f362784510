/*
 * Declares no fields of its own, so the reply reads exactly what AttentionVirtualRoleResult
 * declares.
 */
#include "api/replies/UpdateUserNameResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UpdateUserNameResult, AttentionVirtualRoleResult)
