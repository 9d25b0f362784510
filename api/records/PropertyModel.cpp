#include "api/records/PropertyModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(PropertyModel, Record,
    ZF(id),
    ZF(category),
    ZF(selected),
)
