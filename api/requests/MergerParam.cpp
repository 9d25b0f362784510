/*
 * Registers userid, user_key, ids and name after BaseParam's fields.
 */
#include "api/requests/MergerParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MergerParam, BaseParam, ZF(userid), ZF(user_key), ZF(ids), ZF(name))
