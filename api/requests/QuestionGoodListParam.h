#pragma once

#include "api/requests/PageParam.h"

// Essence pictures of the comma-joined category ids (unset = all).
class QuestionGoodListParam : public PageParam {
    ZEPH_RECORD(QuestionGoodListParam)
public:
    static std::shared_ptr<QuestionGoodListParam> paramWithCategoryIds(const QString& categoryIds,
                                                                       qint64 nextPage);

    QString categoryIds;
};
