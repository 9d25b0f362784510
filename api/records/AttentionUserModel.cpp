/*
 * Lists the followed user's fields, the local checked flag included, for the record schema.
 */
#include "api/records/AttentionUserModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AttentionUserModel, Record, ZF(id), ZF(fk_user_id), ZF(user_name), ZF(icon_url),
                   ZF(attentionnum), ZF(xilinum), ZF(attented), ZF(checked), )
