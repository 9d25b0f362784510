/*
 * Lists the invitation list user's seven fields for the record schema.
 */
#include "api/records/CosplayerModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(CosplayerModel, Record, ZF(userid), ZF(username), ZF(iconurl), ZF(rolenum), ZF(xilinum),
                   ZF(isguanzhu), ZF(selected), )
