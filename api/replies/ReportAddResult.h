#pragma once

#include "api/replies/MessageResult.h"

// No operation returns it: reports are answered with FeedbackAddResult.
class ReportAddResult : public MessageResult {
    ZEPH_RECORD(ReportAddResult)
};
