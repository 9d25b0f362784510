#pragma once

#include "api/replies/LoginDynamicListResult.h"

// The followed users' activity feed; decodes like its base (DynamicModel items).
class GetAttentionOtherUserQuestionListResult : public LoginDynamicListResult {
    ZEPH_RECORD(GetAttentionOtherUserQuestionListResult)
};
