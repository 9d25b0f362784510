/*
 * Builds the invitations-by-role request; the factory takes userId first but the schema lists
 * rolename first, and std::tie matches each argument to its field.
 */
#include "api/requests/ListByInvitionParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(ListByInvitionParam, BaseParam, ZF(rolename), ZF(userid))

std::shared_ptr<ListByInvitionParam> ListByInvitionParam::paramWithUserId(const QString& userId,
                                                                          const QString& roleName) {
    auto p = std::make_shared<ListByInvitionParam>();
    std::tie(p->userid, p->rolename) = std::tie(userId, roleName);
    return p;
}
