/*
 * Lists the audit question's fields, including the local vote state, for the record schema.
 */
#include "api/records/AuditModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AuditModel, Record, ZF(id), ZF(photo), ZF(title), ZF(question), ZF(supposeCount),
                   ZF(opposeCount), ZF(userId), ZF(userName), ZF(auditType), ZF(isAudited), ZF(isBlack), )
