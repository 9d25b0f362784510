#pragma once

#include "api/requests/PageParam.h"

// Activity of the users that the user follows.
class GetAttentionOtherUserQuestionListParam : public PageParam {
    ZEPH_RECORD(GetAttentionOtherUserQuestionListParam)
public:
    static std::shared_ptr<GetAttentionOtherUserQuestionListParam> paramWithUserId(const QString& userId);

    QString userId;
};
