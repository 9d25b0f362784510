/*
 * Registers the single userid field of the own-space request.
 */
#include "api/requests/GetUserInfoParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetUserInfoParam, BaseParam, ZF(userid))
