/*
 * Registers the system-message list under "data" for decoding, after MessageResult's fields.
 */
#include "api/replies/GetSystemMessageListResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/SystemMessageModel.h"

ZEPH_RECORD_FIELDS(GetSystemMessageListResult, MessageResult, ZF(data), )
