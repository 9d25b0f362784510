#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class QuestionModel;

// The questions about one role within one news item.
class NewsRoleCorrelationQuestionListResult : public MessageResult {
    ZEPH_RECORD(NewsRoleCorrelationQuestionListResult)
public:
    QList<std::shared_ptr<QuestionModel>> data;
};
