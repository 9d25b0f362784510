#pragma once

#include "api/replies/MessageResult.h"

class HonorModel;

// A follow or unfollow of a role, with the honor popup; base of the other
// replies that carry only the popup.
class AttentionVirtualRoleResult : public MessageResult {
    ZEPH_RECORD(AttentionVirtualRoleResult)
public:
    bool popup = false;
    std::shared_ptr<HonorModel> data;

    // The honor step the action earned: `data` when the call succeeded and
    // the server asks for the honor popup, else null.
    std::shared_ptr<HonorModel> earnedHonor() const { return success() && popup ? data : nullptr; }
};
