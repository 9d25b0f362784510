/*
 * Schema of the followed-roles list: userid after PageParam's fields.
 */
#include "api/requests/VirtualRoleListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(VirtualRoleListParam, PageParam, ZF(userid))
