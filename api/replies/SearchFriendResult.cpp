/*
 * Registers the found users under "data" for decoding on top of MessageResult.
 */
#include "api/replies/SearchFriendResult.h"

#include "api/records/FriendInfoModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SearchFriendResult, MessageResult, ZF(data), )
