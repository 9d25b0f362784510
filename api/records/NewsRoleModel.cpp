/*
 * Registers NewsRoleModel's fields, local selected flag included, with the record schema.
 */
#include "api/records/NewsRoleModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsRoleModel, Record, ZF(rolename), ZF(photourl), ZF(parented), ZF(roleType),
                   ZF(selected), )
