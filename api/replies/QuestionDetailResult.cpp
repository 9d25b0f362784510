/*
 * Registers the question page's fields, each read from a path under "baseObj" rather than from the
 * reply's top level.
 */
#include "api/replies/QuestionDetailResult.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

// The inherited "success" key is redirected too, so the stored flag comes from "baseObj.success",
// while a top-level "sysResp" still decides success() when present.
ZEPH_RECORD_FIELDS(QuestionDetailResult, MessageResult, ZF(answerNew).key("baseObj.answerNew"),
                   ZF(answerAttention).key("baseObj.answerAttention"), ZF(answer).key("baseObj.answer"),
                   ZF(recommend).key("baseObj.recommend"), ZF(question).key("baseObj.question"),
                   ZF(info).key("baseObj.info"), ZF(presentTime).key("baseObj.presentTime"),
                   ZF(failureTime).key("baseObj.failureTime"),
                   ZF_INHERITED("success").key("baseObj.success"), )
