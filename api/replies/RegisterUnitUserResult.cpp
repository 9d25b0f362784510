/*
 * Registers no extra fields, so only MessageResult's envelope fields are decoded.
 */
#include "api/replies/RegisterUnitUserResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RegisterUnitUserResult, MessageResult)
