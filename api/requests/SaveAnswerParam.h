#pragma once

#include "api/requests/AnswerListParam.h"

// A new answer; parentid "0" for a main answer. Its factory fills userid only, never the inherited userId.
class SaveAnswerParam : public AnswerListParam {
    ZEPH_RECORD(SaveAnswerParam)
public:
    static std::shared_ptr<SaveAnswerParam> paramWithUserId(const QString& userId, const QString& qid,
                                                            const QString& userName, const QString& answer,
                                                            const QString& parentid,
                                                            const QString& hfUserName, const QString& flag);

    QString userName, answer, parentid, hfUserName, flag;
};
