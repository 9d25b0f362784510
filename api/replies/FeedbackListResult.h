#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class FeedbackModel;

// The feedback conversation of this device (no paging block).
class FeedbackListResult : public MessageResult {
    ZEPH_RECORD(FeedbackListResult)
public:
    QList<std::shared_ptr<FeedbackModel>> data;
};
