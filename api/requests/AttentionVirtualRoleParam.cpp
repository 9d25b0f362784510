/*
 * Builds the follow or unfollow request for one or more roles, declaring userid, virtualroleid and
 * state over BaseParam's.
 */
#include "api/requests/AttentionVirtualRoleParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AttentionVirtualRoleParam, BaseParam, ZF(userid), ZF(virtualroleid), ZF(state))

std::shared_ptr<AttentionVirtualRoleParam> AttentionVirtualRoleParam::paramWithUserid(
    const QString& userid, const QString& virtualroleid, const QString& state) {
    auto p = std::make_shared<AttentionVirtualRoleParam>();
    // Assigned by position; virtualroleid is sent as given, so a comma-joined list travels
    // unchanged in one field.
    std::tie(p->userid, p->virtualroleid, p->state) = std::tie(userid, virtualroleid, state);
    return p;
}
