/*
 * Registers the versioning field, which holds the app version being asked about.
 */
#include "api/requests/LoginApprovParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(LoginApprovParam, BaseParam, ZF(versioning))
