/*
 * Lists the fields of a role's representative user for the record schema.
 */
#include "api/records/VirtualRoleCosplayerModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(VirtualRoleCosplayerModel, Record, ZF(id), ZF(user_name), ZF(icon_url), ZF(answerCount),
                   ZF(xiliNum), )
