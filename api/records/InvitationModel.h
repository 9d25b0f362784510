#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A follower of the user (the fans list).
class InvitationModel : public Record {
    ZEPH_RECORD(InvitationModel)
public:
    QString id;               // the follower's user id
    QString fk_unit_user_id;  // kept, not read
    QString fk_user_id;       // kept, not read
    QString user_name;
    QString name;  // kept, not read
    QString icon_url;
    QString shownum;  // kept, not read
    QString xilinum;  // praises received
};
