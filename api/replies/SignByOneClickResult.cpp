/*
 * Registers the single sign-in count for decoding on top of MessageResult.
 */
#include "api/replies/SignByOneClickResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SignByOneClickResult, MessageResult, ZF(count), )
