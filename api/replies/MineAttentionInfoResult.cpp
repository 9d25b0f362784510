/*
 * Registers the three count fields for decoding on top of MessageResult.
 */
#include "api/replies/MineAttentionInfoResult.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MineAttentionInfoResult, MessageResult, ZF(lastCount), ZF(questionCount),
                   ZF(answerCount), )
