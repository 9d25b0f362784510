/*
 * Lists the paging block and the date groups under "list" for the record schema.
 */
#include "api/replies/ApproveLetterListByUserResult.h"

#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/RecordSchema.h"
#include "api/replies/PageResult.h"

ZEPH_RECORD_FIELDS(ApproveLetterListByUserResult, MessageResult, ZF(page), ZF(list), )
