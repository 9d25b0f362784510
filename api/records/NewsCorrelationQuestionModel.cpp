/*
 * Maps a news item's related questions and roles; newrolelist reads the JSON key "newRoleList",
 * overriding its default key.
 */
#include "api/records/NewsCorrelationQuestionModel.h"

#include "api/records/NewsRoleModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsCorrelationQuestionModel, Record, ZF(questionlist), ZF(newrolelist).key("newRoleList"),
                   ZF(rolelist), )

NewsCorrelationQuestionModel::NewsCorrelationQuestionModel() = default;
NewsCorrelationQuestionModel::~NewsCorrelationQuestionModel() = default;
