/*
 * Registers the single login-switch flag for decoding on top of MessageResult.
 */
#include "api/replies/LoginApprovResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(LoginApprovResult, MessageResult, ZF(isOpenAuthentic), )
