/*
 * Registers FriendInfoModel's five fields, follow flag included, with the record schema.
 */
#include "api/records/FriendInfoModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(FriendInfoModel, Record, ZF(id), ZF(iconUrl), ZF(userName), ZF(praiseNum), ZF(attention), )
