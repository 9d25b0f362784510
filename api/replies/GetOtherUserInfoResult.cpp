/*
 * Lists the space's fields for the record schema; qpage and apage each page their own list.
 */
#include "api/replies/GetOtherUserInfoResult.h"

#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/UserInfoModel.h"
#include "api/replies/GetOtherUserInfoCount.h"
#include "api/replies/PageResult.h"

// questionGoods takes the "questionGoodList" key; every other field uses its own name.
ZEPH_RECORD_FIELDS(GetOtherUserInfoResult, MessageResult, ZF(qpage), ZF(apage), ZF(count), ZF(qList),
                   ZF(aList), ZF(questionGoods).key("questionGoodList"), ZF(userInfo), ZF(isAttention), )
