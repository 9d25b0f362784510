/*
 * Registers InvitationUserModel's fields, local selected flag included, with the record schema.
 */
#include "api/records/InvitationUserModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(InvitationUserModel, Record, ZF(id), ZF(icon_url), ZF(name), ZF(selected), )
