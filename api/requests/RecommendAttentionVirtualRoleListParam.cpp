/*
 * Builds the request for roles recommended to a user for following, with a caller-chosen page
 * size.
 */
#include "api/requests/RecommendAttentionVirtualRoleListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(RecommendAttentionVirtualRoleListParam, PageParam, ZF(userId))

std::shared_ptr<RecommendAttentionVirtualRoleListParam>
RecommendAttentionVirtualRoleListParam::paramWithUserId(const QString& userId, qint64 size) {
    auto p = std::make_shared<RecommendAttentionVirtualRoleListParam>();
    p->userId = userId;
    // Only str_size takes size, while strSize and str_roleSize still read 30 and the page reads 1.
    // A size of 0 also reads back as 30.
    p->setStr_size(size);
    return p;
}
