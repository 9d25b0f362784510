/*
 * Lists the popup flag and the honor data that earnedHonor reads for the record schema.
 */
#include "api/replies/AttentionVirtualRoleResult.h"

#include "api/records/HonorModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AttentionVirtualRoleResult, MessageResult, ZF(popup), ZF(data), )
