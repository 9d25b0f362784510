/*
 * Builds the paged request for the user's own questions; flag picks asked or answered, and
 * nextPage goes through setStr_num.
 */
#include "api/requests/MyQuestionListParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(MyQuestionListParam, PageParam, ZF(flag), ZF(userid), ZF(userId), ZF(localMyQuestionId),
                   ZF(startTime), ZF(terminalTime), ZF(marking))

std::shared_ptr<MyQuestionListParam> MyQuestionListParam::paramWithFlag(quint64 flag, const QString& userid,
                                                                        const QString& localMyQuestionId,
                                                                        qint64 nextPage) {
    auto p = std::make_shared<MyQuestionListParam>();
    // The one userid argument fills both userid and userId, so both keys carry the same user;
    // marking stays 0, all time.
    std::tie(p->flag, p->userid, p->userId, p->localMyQuestionId) =
        std::tie(flag, userid, userid, localMyQuestionId);
    p->setStr_num(nextPage);
    return p;
}
