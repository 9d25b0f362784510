/*
 * Adds the key text to the MessageResult fields for the record schema.
 */
#include "api/replies/AdminListResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AdminListResult, MessageResult, ZF(key), )
