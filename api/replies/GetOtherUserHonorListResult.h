#pragma once

#include "api/replies/MyHonorListResult.h"

// A page of another user's honors.
class GetOtherUserHonorListResult : public MyHonorListResult {
    ZEPH_RECORD(GetOtherUserHonorListResult)
};
