/*
 * Registers InvitationModel's eight follower fields with the record schema, unread ones included.
 */
#include "api/records/InvitationModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(InvitationModel, Record, ZF(id), ZF(fk_unit_user_id), ZF(fk_user_id), ZF(user_name),
                   ZF(name), ZF(icon_url), ZF(shownum), ZF(xilinum), )
