#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class QuestionModel;

// Questions like the one being written.
class SearchQuestionResult : public MessageResult {
    ZEPH_RECORD(SearchQuestionResult)
public:
    QList<std::shared_ptr<QuestionModel>> data;
};
