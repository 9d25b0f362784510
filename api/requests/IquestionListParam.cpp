/*
 * Registers the userid and iuserid fields after PageParam's own fields.
 */
#include "api/requests/IquestionListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(IquestionListParam, PageParam, ZF(userid), ZF(iuserid))
