/*
 * Adds no fields; the record decodes exactly as AttentionVirtualRoleResult does.
 */
#include "api/replies/AddVirtualRoleResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AddVirtualRoleResult, AttentionVirtualRoleResult)
