#pragma once

#include "api/requests/PageParam.h"

// Top questions of one role type, 20 a page under str_size only.
class TopQuestionListParam : public PageParam {
    ZEPH_RECORD(TopQuestionListParam)
public:
    static std::shared_ptr<TopQuestionListParam> paramWithRoleTypeId(const QString& roleTypeId,
                                                                     qint64 nextPage);

    QString roleTypeId;
};
