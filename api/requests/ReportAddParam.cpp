/*
 * Builds a report request naming the reporting user, the reported user, the question and the
 * reason.
 */
#include "api/requests/ReportAddParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(ReportAddParam, BaseParam, ZF(userid), ZF(ruserid), ZF(qid), ZF(reason))

std::shared_ptr<ReportAddParam> ReportAddParam::paramWithUserId(const QString& userId, const QString& ruserid,
                                                                const QString& qid, const QString& reason) {
    auto p = std::make_shared<ReportAddParam>();
    // userId goes to the lowercase userid field. The other three are paired by position.
    std::tie(p->userid, p->ruserid, p->qid, p->reason) = std::tie(userId, ruserid, qid, reason);
    return p;
}
