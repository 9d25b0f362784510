#pragma once

#include "api/requests/BaseParam.h"

// A vote on a newly posted question: view 1 for, -1 against, 0 passed without a vote.
class AuditParam : public BaseParam {
    ZEPH_RECORD(AuditParam)
public:
    static std::shared_ptr<AuditParam> paramWithUserId(const QString& userId, const QString& questionId,
                                                       qint64 auditType);

    QString userid, questionId;
    qint64 view = 0;
};
