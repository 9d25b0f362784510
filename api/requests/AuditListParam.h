#pragma once

#include "api/requests/PageParam.h"

// Questions awaiting review within the comma-joined category ids.
class AuditListParam : public PageParam {
    ZEPH_RECORD(AuditListParam)
public:
    static std::shared_ptr<AuditListParam> paramWithCategoryIds(const QString& categoryIds, qint64 nextPage);

    QString categoryIds;
};
