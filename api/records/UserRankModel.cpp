/*
 * Lists UserRankModel's fields for the record schema, including both spellings of the user's id
 * and name.
 */
#include "api/records/UserRankModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UserRankModel, Record, ZF(id), ZF(user_name), ZF(praise_num), ZF(userId), ZF(userName),
                   ZF(icon_url), ZF(rankCount), )
