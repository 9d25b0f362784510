#pragma once

#include "api/records/Number.h"
#include "api/replies/MessageResult.h"

// Reply of two operations that no screen sends.
class MyQuestionCountResult : public MessageResult {
    ZEPH_RECORD(MyQuestionCountResult)
public:
    Number virtualRoleCount;
    Number userCount;
};
