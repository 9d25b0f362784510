/*
 * Declares data, the ranked users, as the one field this reply adds to MessageResult.
 */
#include "api/replies/UserRankResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/UserRankModel.h"

ZEPH_RECORD_FIELDS(UserRankResult, MessageResult, ZF(data), )
