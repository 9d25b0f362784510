/*
 * Lists the nine fields of a played role for the record schema.
 */
#include "api/records/CosplayRoleModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(CosplayRoleModel, Record, ZF(photourl), ZF(rolename), ZF(roleid), ZF(rolenum), ZF(userid),
                   ZF(xilinum), ZF(canusecount), ZF(isguanzhu), ZF(answerCount), )
