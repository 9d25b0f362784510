#pragma once

#include "api/replies/MessageResult.h"

// The user's question and answer counts; read only by a screen that is
// never shown.
class MineAttentionInfoResult : public MessageResult {
    ZEPH_RECORD(MineAttentionInfoResult)
public:
    qint64 lastCount = 0;
    qint64 questionCount = 0;
    qint64 answerCount = 0;
};
