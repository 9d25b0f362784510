/*
 * Registers the count and the invitation list for decoding on top of MessageResult.
 */
#include "api/replies/ListByInvitionResult.h"

#include "api/records/InvitationModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ListByInvitionResult, MessageResult, ZF(count), ZF(data), )
