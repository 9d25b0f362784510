/*
 * Registers no fields of its own, only those inherited from ImpressionListParam.
 */
#include "api/requests/ImpressionSaveParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ImpressionSaveParam, ImpressionListParam)
