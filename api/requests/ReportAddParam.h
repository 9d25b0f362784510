#pragma once

#include "api/requests/BaseParam.h"

// A report by user userid about user ruserid in question qid.
class ReportAddParam : public BaseParam {
    ZEPH_RECORD(ReportAddParam)
public:
    static std::shared_ptr<ReportAddParam> paramWithUserId(const QString& userId, const QString& ruserid,
                                                           const QString& qid, const QString& reason);

    QString userid, ruserid, qid, reason;
};
