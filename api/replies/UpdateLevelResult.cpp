/*
 * Declares typeId, presentTime and failureTime, all kept as strings, as the fields added to
 * MessageResult.
 */
#include "api/replies/UpdateLevelResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(UpdateLevelResult, MessageResult, ZF(typeId), ZF(presentTime), ZF(failureTime), )
