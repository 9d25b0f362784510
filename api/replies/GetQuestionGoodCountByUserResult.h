#pragma once

#include "api/replies/MessageResult.h"

// The number of essence pictures a user has made.
class GetQuestionGoodCountByUserResult : public MessageResult {
    ZEPH_RECORD(GetQuestionGoodCountByUserResult)
public:
    qint64 data = 0;
};
