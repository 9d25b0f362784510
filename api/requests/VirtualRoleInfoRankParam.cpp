/*
 * Schema of the roles' ranking: no field beyond UserRankParam's.
 */
#include "api/requests/VirtualRoleInfoRankParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(VirtualRoleInfoRankParam, UserRankParam)
