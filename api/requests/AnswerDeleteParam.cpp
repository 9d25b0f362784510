/*
 * Builds the request that deletes one answer, declaring userid, user_key, qid and aid as its
 * fields over BaseParam's.
 */
#include "api/requests/AnswerDeleteParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AnswerDeleteParam, BaseParam, ZF(userid), ZF(user_key), ZF(qid), ZF(aid))

std::shared_ptr<AnswerDeleteParam> AnswerDeleteParam::paramWithUserId(const QString& userId,
                                                                      const QString& userKey,
                                                                      const QString& questionId,
                                                                      const QString& answerId) {
    auto p = std::make_shared<AnswerDeleteParam>();
    // Arguments map by position: userId to userid, userKey to user_key, questionId to qid and
    // answerId to aid; swapping the last two would delete by the wrong ids.
    std::tie(p->userid, p->user_key, p->qid, p->aid) = std::tie(userId, userKey, questionId, answerId);
    return p;
}
