/*
 * Builds the question-page request from the user id, question id, role title and question type,
 * listed after BaseParam's fields.
 */
#include "api/requests/QuestionDetailParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(QuestionDetailParam, BaseParam, ZF(typeId), ZF(userid), ZF(qid), ZF(title))

std::shared_ptr<QuestionDetailParam> QuestionDetailParam::paramWithUserId(const QString& userId,
                                                                          const QString& qid,
                                                                          const QString& title,
                                                                          const QString& typeId) {
    auto p = std::make_shared<QuestionDetailParam>();
    // The pairing is by position: the argument order (userId, qid, title, typeId) differs from the
    // field and table order, so the two tie lists must be reordered together.
    std::tie(p->userid, p->qid, p->title, p->typeId) = std::tie(userId, qid, title, typeId);
    return p;
}
