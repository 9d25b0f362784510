/*
 * Lists the three counts; cosCount is read from the "userCount" key.
 */
#include "api/replies/GetOtherUserInfoCount.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetOtherUserInfoCount, Record, ZF(relateCount), ZF(honorCount),
                   ZF(cosCount).key("userCount"), )
