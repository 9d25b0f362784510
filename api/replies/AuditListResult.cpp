/*
 * Lists only the review queue under "list" for the record schema.
 */
#include "api/replies/AuditListResult.h"

#include "api/records/AuditModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AuditListResult, MessageResult, ZF(list), )
