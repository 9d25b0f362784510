#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class AuditModel;

// The questions awaiting review, under "list" (no paging block).
class AuditListResult : public MessageResult {
    ZEPH_RECORD(AuditListResult)
public:
    QList<std::shared_ptr<AuditModel>> list;
};
