/*
 * Registers the paging block and the user's answers for decoding on top of MessageResult.
 */
#include "api/replies/MineAnswerResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(MineAnswerResult, MessageResult, ZF(page), ZF(data), )
