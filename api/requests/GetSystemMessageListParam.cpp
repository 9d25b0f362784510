/*
 * Builds the paged system-message request; the factory fills userId only, so paging stays as
 * PageParam constructs it.
 */
#include "api/requests/GetSystemMessageListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(GetSystemMessageListParam, PageParam, ZF(userId))

std::shared_ptr<GetSystemMessageListParam> GetSystemMessageListParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<GetSystemMessageListParam>();
    p->userId = userId;
    return p;
}
