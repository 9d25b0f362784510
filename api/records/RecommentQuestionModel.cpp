/*
 * Maps a recommended entry's keys. The answer that made the entry decodes from "answerObj" as a
 * shared nested record, and activeType tells which kind of activity it was.
 */
#include "api/records/RecommentQuestionModel.h"

#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RecommentQuestionModel, Record, ZF(id), ZF(title), ZF(question), ZF(createTime),
                   ZF(photo_url), ZF(newsId), ZF(newsTitle), ZF(questionType), ZF(questionTypeName),
                   ZF(userId), ZF(userName), ZF(answerObj), ZF(activeType), )

RecommentQuestionModel::RecommentQuestionModel() = default;
RecommentQuestionModel::~RecommentQuestionModel() = default;
