/*
 * Lists UserInfoModel's profile fields for the record schema, each under its own name.
 */
#include "api/records/UserInfoModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UserInfoModel, Record, ZF(icon_url), ZF(user_name), ZF(praise_num), ZF(isShowQuestion),
                   ZF(isShowAnswer), )
