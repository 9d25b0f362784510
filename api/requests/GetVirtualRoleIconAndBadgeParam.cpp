/*
 * Builds the request for a role's picture and badge; the role is named by the text in virtualrole,
 * which the factory copies unchanged.
 */
#include "api/requests/GetVirtualRoleIconAndBadgeParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetVirtualRoleIconAndBadgeParam, BaseParam, ZF(virtualrole))

std::shared_ptr<GetVirtualRoleIconAndBadgeParam> GetVirtualRoleIconAndBadgeParam::paramWithVirtualrole(
    const QString& virtualrole) {
    auto p = std::make_shared<GetVirtualRoleIconAndBadgeParam>();
    p->virtualrole = virtualrole;
    return p;
}
