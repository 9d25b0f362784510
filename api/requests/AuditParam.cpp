/*
 * Builds the review vote request, declaring userid, questionId and view as its fields over
 * BaseParam's.
 */
#include "api/requests/AuditParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(AuditParam, BaseParam, ZF(userid), ZF(questionId), ZF(view))

std::shared_ptr<AuditParam> AuditParam::paramWithUserId(const QString& userId, const QString& questionId,
                                                        qint64 auditType) {
    auto p = std::make_shared<AuditParam>();
    // The qint64 auditType is stored in view, the integer form key that carries the vote.
    std::tie(p->userid, p->questionId, p->view) = std::tie(userId, questionId, auditType);
    return p;
}
