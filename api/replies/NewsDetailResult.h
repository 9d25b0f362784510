#pragma once

#include "api/replies/MessageResult.h"

class NewsCorrelationQuestionModel;

// A news item with its related roles and questions.
class NewsDetailResult : public MessageResult {
    ZEPH_RECORD(NewsDetailResult)
public:
    std::shared_ptr<NewsCorrelationQuestionModel> data;
};
