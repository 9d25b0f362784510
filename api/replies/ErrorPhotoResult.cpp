/*
 * Adds the count to the envelope fields for the record schema.
 */
#include "api/replies/ErrorPhotoResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ErrorPhotoResult, MessageResult, ZF(count), )
