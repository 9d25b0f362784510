/*
 * Lists both spellings of the role keys for the record schema, together with the picture and the
 * count.
 */
#include "api/records/VirtualRoleRankModel.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(VirtualRoleRankModel, Record, ZF(virualName), ZF(virualId), ZF(virtualName), ZF(virtualId),
                   ZF(icon_url), ZF(rankCount), )
