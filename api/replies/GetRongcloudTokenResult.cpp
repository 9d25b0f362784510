/*
 * Registers the token field for decoding, on top of MessageResult's envelope fields.
 */
#include "api/replies/GetRongcloudTokenResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetRongcloudTokenResult, MessageResult, ZF(rongcloudToken), )
