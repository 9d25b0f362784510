/*
 * Declares onlykey as the one field added to BaseParam's.
 */
#include "api/requests/FeedbackListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(FeedbackListParam, BaseParam, ZF(onlykey))
