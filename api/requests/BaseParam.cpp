/*
 * Declares version, IOS and scoreCount as the fields each request inherits, with version filled
 * from the app's short version.
 */
#include "api/requests/BaseParam.h"

#include "api/records/RecordSchema.h"
#include "platform/foundation/AppVersion.h"

ZEPH_RECORD_FIELDS(BaseParam, Record, ZF(version), ZF(IOS), ZF(scoreCount), )

BaseParam::BaseParam() : version(AppVersion::shortVersion()) {}

std::shared_ptr<BaseParam> BaseParam::param() {
    return std::make_shared<BaseParam>();
}
