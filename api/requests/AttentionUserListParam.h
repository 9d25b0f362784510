/*
 * Declares the paged request for the users a user follows, reusing VirtualRoleListParam's fields.
 */
#pragma once

#include "api/requests/VirtualRoleListParam.h"

// The users the user in userid follows.
class AttentionUserListParam : public VirtualRoleListParam {
    ZEPH_RECORD(AttentionUserListParam)
public:
    // Passes this class as the template argument of the base factory, so the record it returns is
    // an AttentionUserListParam.
    static std::shared_ptr<AttentionUserListParam> paramWithUserid(const QString& userid, qint64 nextPage) {
        return VirtualRoleListParam::paramWithUserid<AttentionUserListParam>(userid, nextPage);
    }
};
