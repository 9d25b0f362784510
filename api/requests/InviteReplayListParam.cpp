/*
 * Builds the paged request for questions the user was invited to answer: the factory copies userId
 * and userKey and passes nextPage to setStr_num, the str_num setter.
 */
#include "api/requests/InviteReplayListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(InviteReplayListParam, PageParam, ZF(userId), ZF(userKey))

std::shared_ptr<InviteReplayListParam> InviteReplayListParam::paramWithUserId(const QString& userId,
                                                                              const QString& userKey,
                                                                              qint64 nextPage) {
    auto p = std::make_shared<InviteReplayListParam>();
    std::tie(p->userId, p->userKey) = std::tie(userId, userKey);
    p->setStr_num(nextPage);
    return p;
}
