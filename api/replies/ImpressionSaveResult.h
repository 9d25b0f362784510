#pragma once

#include "api/replies/ImpressionListResult.h"

// The impressions after adding one.
class ImpressionSaveResult : public ImpressionListResult {
    ZEPH_RECORD(ImpressionSaveResult)
};
