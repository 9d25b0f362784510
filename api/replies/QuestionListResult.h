#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class PageResult;
class QuestionModel;

// A page of questions. `attention` tells, in the reply to a role search,
// whether the signed-in user follows that role. `data` holds QuestionModel
// records here; derived replies decode the same key into other classes, so
// the array is typed by its base and read through the typed views.
class QuestionListResult : public MessageResult {
    ZEPH_RECORD(QuestionListResult)
public:
    bool attention = false;
    QList<std::shared_ptr<Record>> data;
    std::shared_ptr<PageResult> page;

    // The items that are questions (all of them for this class).
    QList<std::shared_ptr<QuestionModel>> questions() const;
};
