/*
 * Builds the request for a question's answers, declaring userid, userId, qid and title as its
 * fields over BaseParam's.
 */
#include "api/requests/AnswerListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AnswerListParam, BaseParam, ZF(userid), ZF(userId), ZF(qid), ZF(title))

std::shared_ptr<AnswerListParam> AnswerListParam::paramWithUserId(const QString& userId, const QString& qid,
                                                                  const QString& title) {
    auto p = std::make_shared<AnswerListParam>();
    // The single userId argument is written twice, into userid and userId, so both form keys carry
    // the same value.
    std::tie(p->userid, p->userId, p->qid, p->title) = std::tie(userId, userId, qid, title);
    return p;
}
