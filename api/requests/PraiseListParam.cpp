/*
 * Builds a paged request for one user's praise list; the paging fields keep PageParam's defaults
 * of page 1 and size 30.
 */
#include "api/requests/PraiseListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(PraiseListParam, PageParam, ZF(userId))

std::shared_ptr<PraiseListParam> PraiseListParam::paramWithUserId(const QString& userId) {
    auto p = std::make_shared<PraiseListParam>();
    p->userId = userId;
    return p;
}
