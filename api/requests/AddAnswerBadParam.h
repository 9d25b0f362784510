#pragma once

#include "api/requests/BaseParam.h"

// A boring mark on an answer: operUserId is its author, userId the marking user.
class AddAnswerBadParam : public BaseParam {
    ZEPH_RECORD(AddAnswerBadParam)
public:
    static std::shared_ptr<AddAnswerBadParam> paramWithAnswerId(const QString& answerId,
                                                                const QString& operUserId,
                                                                const QString& userId);

    QString answerId, userId, operUserId;
};
