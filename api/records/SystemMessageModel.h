#pragma once

#include "api/records/FeedbackModel.h"

// A system message; shaped as a feedback message.
class SystemMessageModel : public FeedbackModel {
    ZEPH_RECORD(SystemMessageModel)
};
