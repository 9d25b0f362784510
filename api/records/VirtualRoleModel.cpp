/*
 * Lists the role-ranking row's fields for the record schema.
 */
#include "api/records/VirtualRoleModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(VirtualRoleModel, Record, ZF(id), ZF(rankNumber), ZF(virtual_role_name), ZF(praise),
                   ZF(url), )
