#pragma once

#include "api/replies/MessageResult.h"

class HonorModel;

// The credit for a share, with the honor popup.
class ShareHonorResult : public MessageResult {
    ZEPH_RECORD(ShareHonorResult)
public:
    bool popup = false;
    std::shared_ptr<HonorModel> data;

    // The honor step the action earned: `data` when the call succeeded and
    // the server asks for the honor popup, else null.
    std::shared_ptr<HonorModel> earnedHonor() const { return success() && popup ? data : nullptr; }
};
