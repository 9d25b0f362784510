/*
 * Declares a fan-list record that reuses every VirtualRoleListParam field; its factory calls the
 * base template with itself as the type to build.
 */
#pragma once

#include "api/requests/VirtualRoleListParam.h"

// The fans of the user in userid.
class InvitationListParam : public VirtualRoleListParam {
    ZEPH_RECORD(InvitationListParam)
public:
    static std::shared_ptr<InvitationListParam> paramWithUserid(const QString& userid, qint64 nextPage) {
        return VirtualRoleListParam::paramWithUserid<InvitationListParam>(userid, nextPage);
    }
};
