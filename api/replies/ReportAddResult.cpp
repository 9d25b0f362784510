/*
 * Registers no fields beyond MessageResult, so only the envelope is decoded.
 */
#include "api/replies/ReportAddResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ReportAddResult, MessageResult)
