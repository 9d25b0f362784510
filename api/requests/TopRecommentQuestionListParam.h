#pragma once

#include "api/requests/PageParam.h"

// The home feed's recommended questions, 150 a page under both size keys.
class TopRecommentQuestionListParam : public PageParam {
    ZEPH_RECORD(TopRecommentQuestionListParam)
public:
    static std::shared_ptr<TopRecommentQuestionListParam> paramWithUserId(const QString& userId,
                                                                          qint64 nextPage);

    QString userId;
};
