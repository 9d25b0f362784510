/*
 * Lists the banner record's fields for the record schema, on top of the Record base.
 */
#include "api/records/ADLinkModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ADLinkModel, Record, ZF(id), ZF(flag), ZF(weight), ZF(link), ZF(img), )
