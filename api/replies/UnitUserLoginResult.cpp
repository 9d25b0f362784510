/*
 * Declares data, a list of users, as the one field this reply adds to MessageResult.
 */
#include "api/replies/UnitUserLoginResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/UserModel.h"

ZEPH_RECORD_FIELDS(UnitUserLoginResult, MessageResult, ZF(data), )
