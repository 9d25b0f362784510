/*
 * Builds the paged review-queue request, adding categoryIds to PageParam's fields and setting the
 * page number through the inherited setter.
 */
#include "api/requests/AuditListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(AuditListParam, PageParam, ZF(categoryIds))

std::shared_ptr<AuditListParam> AuditListParam::paramWithCategoryIds(const QString& categoryIds,
                                                                     qint64 nextPage) {
    auto p = std::make_shared<AuditListParam>();
    p->categoryIds = categoryIds;
    p->setStr_num(nextPage);
    return p;
}
