/*
 * Builds the paged request for the signed-in user's role intimacy: the schema adds userId and
 * userKey, and the factory also sends nextPage through setStr_num, the str_num setter.
 */
#include "api/requests/IntimacyListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(IntimacyListParam, PageParam, ZF(userId), ZF(userKey))

std::shared_ptr<IntimacyListParam> IntimacyListParam::paramWithUserId(const QString& userId,
                                                                      const QString& userKey,
                                                                      qint64 nextPage) {
    auto p = std::make_shared<IntimacyListParam>();
    std::tie(p->userId, p->userKey) = std::tie(userId, userKey);
    p->setStr_num(nextPage);
    return p;
}
