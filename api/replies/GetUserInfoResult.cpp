/*
 * Registers the counters, the profile and the advertisement-link list for decoding, and inherits
 * the envelope fields from MessageResult.
 */
#include "api/replies/GetUserInfoResult.h"

#include "api/records/ADLinkModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/UserInfoCountModel.h"
#include "api/records/UserInfoModel.h"

ZEPH_RECORD_FIELDS(GetUserInfoResult, MessageResult, ZF(count), ZF(userInfo), ZF(data), )
