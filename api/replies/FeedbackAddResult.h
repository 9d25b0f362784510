#pragma once

#include "api/replies/MessageResult.h"

// The envelope only: a feedback message or a report was accepted or not.
class FeedbackAddResult : public MessageResult {
    ZEPH_RECORD(FeedbackAddResult)
};
