/*
 * Builds the top-recommendation request; the factory copies endDate verbatim, so its date format
 * is the caller's to supply.
 */
#include "api/requests/GetTopRecommendQuestionParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetTopRecommendQuestionParam, BaseParam, ZF(endDate))

std::shared_ptr<GetTopRecommendQuestionParam> GetTopRecommendQuestionParam::paramWithEndDate(
    const QString& endDate) {
    auto p = std::make_shared<GetTopRecommendQuestionParam>();
    p->endDate = endDate;
    return p;
}
