/*
 * Builds a new-answer request whose five own fields are listed after those of AnswerListParam.
 */
#include "api/requests/SaveAnswerParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(SaveAnswerParam, AnswerListParam, ZF(userName), ZF(answer), ZF(parentid), ZF(hfUserName),
                   ZF(flag))

std::shared_ptr<SaveAnswerParam> SaveAnswerParam::paramWithUserId(
    const QString& userId, const QString& qid, const QString& userName, const QString& answer,
    const QString& parentid, const QString& hfUserName, const QString& flag) {
    auto p = std::make_shared<SaveAnswerParam>();
    // userid and qid come from AnswerListParam and are set here by position. parentid and flag are
    // stored as text, exactly as passed.
    std::tie(p->userid, p->qid, p->userName, p->answer, p->parentid, p->hfUserName, p->flag) =
        std::tie(userId, qid, userName, answer, parentid, hfUserName, flag);
    return p;
}
