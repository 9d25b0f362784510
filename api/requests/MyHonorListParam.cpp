/*
 * Builds the paged honor-list request; the factory stores userId as user_id and sends nextPage
 * through setStr_num.
 */
#include "api/requests/MyHonorListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(MyHonorListParam, PageParam, ZF(user_id))

std::shared_ptr<MyHonorListParam> MyHonorListParam::paramWithUserId(const QString& userId, qint64 nextPage) {
    auto p = std::make_shared<MyHonorListParam>();
    p->user_id = userId;
    p->setStr_num(nextPage);
    return p;
}
