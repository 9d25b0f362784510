#pragma once

#include "api/requests/BaseParam.h"

// A new essence picture; text is the picture's JSON document.
class SaveQuestionGoodParam : public BaseParam {
    ZEPH_RECORD(SaveQuestionGoodParam)
public:
    static std::shared_ptr<SaveQuestionGoodParam> paramWithUserId(
        const QString& userId, const QString& roleId, const QString& categoryId, const QString& questionId,
        const QString& questionName, const QString& questionContent, const QString& text);

    QString userId, roleId, categoryId, questionId, questionName, questionContent, text;
};
