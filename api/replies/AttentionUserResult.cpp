/*
 * Adds no fields; the record decodes like AttentionVirtualRoleResult, popup and honor data.
 */
#include "api/replies/AttentionUserResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AttentionUserResult, AttentionVirtualRoleResult)
