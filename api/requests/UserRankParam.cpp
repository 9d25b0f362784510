/*
 * Schema of the ranking request: rankType after BaseParam's fields.
 */
#include "api/requests/UserRankParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UserRankParam, BaseParam, ZF(rankType))
