/*
 * Registers the praise row's six wire keys under their field names.
 */
#include "api/records/PraiseInfoModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(PraiseInfoModel, Record, ZF(roleId), ZF(name), ZF(flag), ZF(photoUrl), ZF(simulationCount),
                   ZF(praiseCount), )
