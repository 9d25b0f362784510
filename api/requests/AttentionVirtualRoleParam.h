#pragma once

#include "api/requests/BaseParam.h"

// Follows (state "true") or unfollows ("false") a role, or several comma-joined role ids.
class AttentionVirtualRoleParam : public BaseParam {
    ZEPH_RECORD(AttentionVirtualRoleParam)
public:
    static std::shared_ptr<AttentionVirtualRoleParam> paramWithUserid(const QString& userid,
                                                                      const QString& virtualroleid,
                                                                      const QString& state);

    QString userid, virtualroleid, state;
};
