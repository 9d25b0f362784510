#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// One approval received: a follow, a praise or a pinning.
class ApproveLetterModel : public Record {
    ZEPH_RECORD(ApproveLetterModel)
public:
    enum ActiveType : quint64 { NewFollower = 1, Praise = 2, Pinning = 3 };

    QString id;
    QString roleId;
    QString roleName;
    QString rolePhotourl;        // kept, not read
    quint64 activeType = 0;
    QString acceptUserId;        // kept, not read
    QString acceptUserName;      // kept, not read
    QString acceptUserPhotourl;  // kept, not read
    QString sendUserId;          // who gave the approval
    QString sendUserName;
    QString sendUserPhotourl;    // kept, not read
    QString formatActiveTime;    // kept, not read
    QString activeTime;          // kept, not read
    qint64 activeNum = 0;        // the n-th follower, praise or pinning
};
