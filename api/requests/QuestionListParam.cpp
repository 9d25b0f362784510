/*
 * Builds a paged question-list request from a tag, a role title, a sort value, a question type and
 * the user id.
 */
#include "api/requests/QuestionListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(QuestionListParam, PageParam, ZF(tag), ZF(searchTitle), ZF(sort), ZF(searchQuestionType),
                   ZF(userid))

std::shared_ptr<QuestionListParam> QuestionListParam::paramWithTag(quint64 tag, const QString& searchTitle,
                                                                   quint64 sort,
                                                                   const QString& searchQuestionType,
                                                                   const QString& userId) {
    auto p = std::make_shared<QuestionListParam>();
    // userId lands in the lowercase userid field. tag and sort are stored as given. The page stays
    // 1 and all three sizes stay 30, because no PageParam setter is called here.
    std::tie(p->tag, p->searchTitle, p->sort, p->searchQuestionType, p->userid) =
        std::tie(tag, searchTitle, sort, searchQuestionType, userId);
    return p;
}
