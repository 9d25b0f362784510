/*
 * Adds no fields; the record decodes exactly as MyHonorListResult does.
 */
#include "api/replies/GetOtherUserHonorListResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetOtherUserHonorListResult, MyHonorListResult)
