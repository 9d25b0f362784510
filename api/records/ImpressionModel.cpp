/*
 * Registers ImpressionModel's eight fields, local optionItem among them, with the record schema.
 */
#include "api/records/ImpressionModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(ImpressionModel, Record, ZF(id), ZF(name), ZF(createTime), ZF(updateTime),
                   ZF(supportCount), ZF(flag), ZF(supported), ZF(optionItem), )
