/*
 * Registers the two Number count fields for decoding on top of MessageResult.
 */
#include "api/replies/MyQuestionCountResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MyQuestionCountResult, MessageResult, ZF(virtualRoleCount), ZF(userCount), )
