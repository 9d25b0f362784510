/*
 * Declares a non-paged record with userid and localMyQuestionId, of which the factory sets only
 * userid.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Counts of the user's questions.
class MyQuestionCountParam : public BaseParam {
    ZEPH_RECORD(MyQuestionCountParam)
public:
    static std::shared_ptr<MyQuestionCountParam> paramWithUserId(const QString& userId);

    QString userid, localMyQuestionId;
};
