#pragma once

#include "api/requests/PageParam.h"

// Essence pictures made by one user; also asks for their count.
class GetQuestionGoodListByUserParam : public PageParam {
    ZEPH_RECORD(GetQuestionGoodListByUserParam)
public:
    static std::shared_ptr<GetQuestionGoodListByUserParam> paramWithUserId(const QString& userId);

    QString userId;
};
