/*
 * Builds the latest-bonus-points request; the factory copies userId and userKey into the
 * same-named fields in order.
 */
#include "api/requests/LastestScoreParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(LastestScoreParam, BaseParam, ZF(userId), ZF(userKey))

std::shared_ptr<LastestScoreParam> LastestScoreParam::paramWithUserId(const QString& userId,
                                                                      const QString& userKey) {
    auto p = std::make_shared<LastestScoreParam>();
    std::tie(p->userId, p->userKey) = std::tie(userId, userKey);
    return p;
}
