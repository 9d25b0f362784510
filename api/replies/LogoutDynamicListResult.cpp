/*
 * Redeclares the inherited "data" array so that it decodes RoleModel elements instead, and roles()
 * returns that array typed as roles.
 */
#include "api/replies/LogoutDynamicListResult.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"

ZEPH_RECORD_FIELDS(LogoutDynamicListResult, LoginDynamicListResult,
                   ZF_INHERITED("data").elements<RoleModel>(), )

QList<std::shared_ptr<RoleModel>> LogoutDynamicListResult::roles() const {
    return recordsOfClass<RoleModel>(data);
}
