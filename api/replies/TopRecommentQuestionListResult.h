#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class RecommentQuestionModel;

// The recommended questions of the home feed (no paging block).
class TopRecommentQuestionListResult : public MessageResult {
    ZEPH_RECORD(TopRecommentQuestionListResult)
public:
    QList<std::shared_ptr<RecommentQuestionModel>> data;
};
