/*
 * Registers the impression list under "data" for decoding, after MessageResult's fields.
 */
#include "api/replies/ImpressionListResult.h"

#include "api/records/ImpressionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ImpressionListResult, MessageResult, ZF(data), )
