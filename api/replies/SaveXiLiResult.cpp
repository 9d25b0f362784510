/*
 * Registers the praise count as a Number field on top of MessageResult's envelope.
 */
#include "api/replies/SaveXiLiResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SaveXiLiResult, MessageResult, ZF(xiliNum), )
