/*
 * Registers no fields of its own, so decoding uses exactly ImpressionListResult's fields.
 */
#include "api/replies/ImpressionSaveResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ImpressionSaveResult, ImpressionListResult)
