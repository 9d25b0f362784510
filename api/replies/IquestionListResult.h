#pragma once

#include "api/replies/QuestionListResult.h"

// Reply of an operation that no screen sends; decodes like its base.
class IquestionListResult : public QuestionListResult {
    ZEPH_RECORD(IquestionListResult)
};
