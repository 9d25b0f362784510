#include "api/records/RoleTypeCategoryModel.h"

#include "api/records/RecordSchema.h"
#include "api/records/RoleTypeModel.h"

ZEPH_RECORD_FIELDS(RoleTypeCategoryModel, Record,
    ZF(typeName),
    ZF(contentList),
)
