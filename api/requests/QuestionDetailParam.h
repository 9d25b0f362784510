#pragma once

#include "api/requests/BaseParam.h"

// The question page: question qid, its role title and question type.
class QuestionDetailParam : public BaseParam {
    ZEPH_RECORD(QuestionDetailParam)
public:
    static std::shared_ptr<QuestionDetailParam> paramWithUserId(const QString& userId, const QString& qid,
                                                                const QString& title, const QString& typeId);

    QString typeId, userid, qid, title;
};
