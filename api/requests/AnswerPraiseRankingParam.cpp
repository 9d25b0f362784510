/*
 * Builds the answer-praise ranking request, adding user_name to the paging fields inherited from
 * PageParam.
 */
#include "api/requests/AnswerPraiseRankingParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AnswerPraiseRankingParam, PageParam, ZF(user_name))

std::shared_ptr<AnswerPraiseRankingParam> AnswerPraiseRankingParam::paramWithUserName(const QString& userName,
                                                                                      qint64 nextPage) {
    auto p = std::make_shared<AnswerPraiseRankingParam>();
    p->user_name = userName;
    // The page number goes through the setter inherited from PageParam, as this class has no
    // paging field of its own.
    p->setStr_num(nextPage);
    return p;
}
