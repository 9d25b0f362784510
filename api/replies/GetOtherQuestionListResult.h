#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class QuestionModel;

// A page of another user's questions or answers.
class GetOtherQuestionListResult : public MessageResult {
    ZEPH_RECORD(GetOtherQuestionListResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<QuestionModel>> data;
};
