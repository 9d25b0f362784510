/*
 * Builds the paged feed request, adding userid and sort to PageParam's fields; the user factory
 * wraps the bare one.
 */
#include "api/requests/DynamicListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(DynamicListParam, PageParam, ZF(userid), ZF(sort))

std::shared_ptr<DynamicListParam> DynamicListParam::param() {
    return std::make_shared<DynamicListParam>();
}

std::shared_ptr<DynamicListParam> DynamicListParam::paramWithUserId(const QString& userId) {
    // Going through param() keeps both factories building the record the same way before userid is
    // set.
    auto p = param();
    p->userid = userId;
    return p;
}
