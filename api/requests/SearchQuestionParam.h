#pragma once

#include "api/requests/BaseParam.h"

// Questions like the one being written.
class SearchQuestionParam : public BaseParam {
    ZEPH_RECORD(SearchQuestionParam)
public:
    static std::shared_ptr<SearchQuestionParam> paramWithTitle(const QString& title, const QString& question);

    QString title, question;
};
