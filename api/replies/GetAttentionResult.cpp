/*
 * Lists the user card's fields, with its two Number counters, for the record schema.
 */
#include "api/replies/GetAttentionResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetAttentionResult, MessageResult, ZF(participate), ZF(praise_num), ZF(relation),
                   ZF(icon_url), ZF(user_name), ZF(id), ZF(attention), )
