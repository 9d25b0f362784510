/*
 * Declares the paged request for the answer-praise ranking.
 */
#pragma once

#include "api/requests/PageParam.h"

// The ranking of answers by praise.
class AnswerPraiseRankingParam : public PageParam {
    ZEPH_RECORD(AnswerPraiseRankingParam)
public:
    static std::shared_ptr<AnswerPraiseRankingParam> paramWithUserName(const QString& userName,
                                                                       qint64 nextPage);

    // Sent under the form key user_name; the factory fills it from its first argument.
    QString user_name;
};
