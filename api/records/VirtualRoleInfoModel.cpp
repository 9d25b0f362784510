/*
 * Lists VirtualRoleInfoModel's fields for the record schema, after the honor fields it inherits
 * from HonorModel.
 */
#include "api/records/VirtualRoleInfoModel.h"

#include "api/records/ImpressionModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/VirtualRoleMoreInfo.h"

ZEPH_RECORD_FIELDS(VirtualRoleInfoModel, HonorModel, ZF(id), ZF(fk_role_type_id), ZF(sign_state), ZF(name),
                   ZF(introduction), ZF(impression_labels), ZF(state), ZF(sc), )
