/*
 * Registers the signed-in user's id, name and avatar address on top of MessageResult.
 */
#include "api/replies/ThirdPartyLoginResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ThirdPartyLoginResult, MessageResult, ZF(userid), ZF(user_name), ZF(icon_url), )
