/*
 * Declares the red packet's three fields, each keyed by its member name.
 */
#include "api/records/RedBagModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RedBagModel, Record, ZF(exist), ZF(sum), ZF(webLink), )
