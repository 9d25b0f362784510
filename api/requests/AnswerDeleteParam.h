/*
 * Declares the answer deletion request, whose short field names qid and aid travel as the form
 * keys.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Deletion of answer aid of question qid.
class AnswerDeleteParam : public BaseParam {
    ZEPH_RECORD(AnswerDeleteParam)
public:
    static std::shared_ptr<AnswerDeleteParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                              const QString& questionId,
                                                              const QString& answerId);

    // qid names the question and aid the answer inside it; both are needed to address the answer.
    QString userid, user_key, qid, aid;
};
