#pragma once

#include "api/requests/BaseParam.h"

// Top recommended questions up to endDate.
class GetTopRecommendQuestionParam : public BaseParam {
    ZEPH_RECORD(GetTopRecommendQuestionParam)
public:
    static std::shared_ptr<GetTopRecommendQuestionParam> paramWithEndDate(const QString& endDate);

    QString endDate;
};
