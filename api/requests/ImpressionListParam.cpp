/*
 * Registers name, createBy and toUser, the fields paramWithName fills.
 */
#include "api/requests/ImpressionListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ImpressionListParam, BaseParam, ZF(name), ZF(createBy), ZF(toUser))
