/*
 * Lists the praise ranking row's three fields for the record schema.
 */
#include "api/records/AnswerPraiseModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AnswerPraiseModel, Record, ZF(praise_num), ZF(unit_user_name), ZF(url), )
