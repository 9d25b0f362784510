#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A newly posted question that users vote on.
class AuditModel : public Record {
    ZEPH_RECORD(AuditModel)
public:
    QString id;
    QString photo;
    QString title;         // role asked
    QString question;
    QString supposeCount;  // kept, not read
    QString opposeCount;   // kept, not read
    QString userId;
    QString userName;
    quint64 auditType = 0; // local: the user's vote, 0 none yet
    bool isAudited = false; // local: the user has voted
    bool isBlack = false;   // kept, not read
};
