#pragma once

#include "api/replies/QuestionListResult.h"

class DynamicModel;

// A page of the attention feed: `data` holds DynamicModel records.
class LoginDynamicListResult : public QuestionListResult {
    ZEPH_RECORD(LoginDynamicListResult)
public:
    qint64 totalNumber = 0;

    QList<std::shared_ptr<DynamicModel>> dynamics() const;
};
