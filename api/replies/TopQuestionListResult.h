#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class QuestionModel;

// A page of a role type's top questions.
class TopQuestionListResult : public MessageResult {
    ZEPH_RECORD(TopQuestionListResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<QuestionModel>> data;
};
