#pragma once

#include "api/requests/BaseParam.h"

// A boring mark on a question: operUserId is its author, userId the marking user.
class AddQuestionBadParam : public BaseParam {
    ZEPH_RECORD(AddQuestionBadParam)
public:
    static std::shared_ptr<AddQuestionBadParam> paramWithQuestionId(const QString& questionId,
                                                                    const QString& operUserId,
                                                                    const QString& userId);

    QString questionId, userId, operUserId;
};
