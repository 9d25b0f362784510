#pragma once

#include "api/records/Record.h"

// The counters of the honor list.
class HonorNumberModel : public Record {
    ZEPH_RECORD(HonorNumberModel)
public:
    qint64 composeCount = 0;  // badges composed
    qint64 honorCount = 0;    // honors held
};
