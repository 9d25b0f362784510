/*
 * Decodes the envelope that every reply shares; "sysResp" is routed through setSysResp, so a
 * success code in it also sets the stored flag.
 */
#include "api/replies/MessageResult.h"

#include "api/records/RecordSchema.h"
#include "api/replies/SysResponse.h"

ZEPH_RECORD_FIELDS(MessageResult, Record, ZF_AS("sysResp", sysResp_).set<&Self::setSysResp>(),
                   ZF_AS("success", success_), ZF(scoreCount), ZF(msg), )

void MessageResult::setSysResp(std::shared_ptr<SysResponse> sysResp) {
    sysResp_ = std::move(sysResp);
    if (sysResp_ && sysResp_->code == SysResponse::successCode()) success_ = true;
}

bool MessageResult::success() const {
    // When the block is present it alone decides: any other code yields false, even if the stored
    // flag is true.
    if (sysResp_) return sysResp_->code == SysResponse::successCode();
    return success_;
}
