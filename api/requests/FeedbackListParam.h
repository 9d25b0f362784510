#pragma once

#include "api/requests/BaseParam.h"

// The feedback conversation of the device identified by onlykey.
class FeedbackListParam : public BaseParam {
    ZEPH_RECORD(FeedbackListParam)
public:
    QString onlykey;
};
