/*
 * A client log record with six text fields and no factory, so callers set each field directly.
 */
#include "api/requests/SaveLogParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SaveLogParam, BaseParam, ZF(type), ZF(log), ZF(username), ZF(brand), ZF(sysversion),
                   ZF(appversion))
