/*
 * Registers HonorNumberModel's two counters with the record schema.
 */
#include "api/records/HonorNumberModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(HonorNumberModel, Record, ZF(composeCount), ZF(honorCount), )
