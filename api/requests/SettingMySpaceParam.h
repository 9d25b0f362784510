#pragma once

#include "api/requests/BaseParam.h"

// Whether the user's space shows their questions and answers to others.
class SettingMySpaceParam : public BaseParam {
    ZEPH_RECORD(SettingMySpaceParam)
public:
    static std::shared_ptr<SettingMySpaceParam> paramWithUserId(const QString& userId, const QString& userKey,
                                                                bool showQuestion, bool showAnswer);

    QString userId, userKey;
    bool showQuestion = false, showAnswer = false;
};
