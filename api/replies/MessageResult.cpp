#include "api/replies/MessageResult.h"

#include "api/records/RecordSchema.h"
#include "api/replies/SysResponse.h"

ZEPH_RECORD_FIELDS(MessageResult, Record,
    ZF_AS("sysResp", m_sysResp).set<&Self::setSysResp>(),
    ZF_AS("success", m_success),
    ZF(scoreCount),
    ZF(msg),
)

void MessageResult::setSysResp(std::shared_ptr<SysResponse> sysResp) {
    m_sysResp = std::move(sysResp);
    if (m_sysResp && m_sysResp->code == SysResponse::successCode()) m_success = true;
}

bool MessageResult::success() const {
    if (m_sysResp) return m_sysResp->code == SysResponse::successCode();
    return m_success;
}
