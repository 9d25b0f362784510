#include "api/records/RoleTypeModel.h"

#include "api/records/PropertyModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RoleTypeModel, Record,
    ZF_AS("id", m_id).get<&Self::id>(),
    ZF(logo),
    ZF_AS("name", m_name).get<&Self::name>(),
    ZF(roleTypeId),
    ZF(roleTypeName),
    ZF(recommend),
    ZF(propertyList),
    ZF(selected),
    ZF(couldMove),
)
