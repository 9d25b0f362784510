/*
 * Registers the fan list and its paging block for decoding, after MessageResult's fields.
 */
#include "api/replies/InvitationListResult.h"

#include "api/records/InvitationModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(InvitationListResult, MessageResult, ZF(data), ZF(page), )
