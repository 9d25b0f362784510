#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A user recommended for invitation after a question is posted.
class InvitationUserModel : public Record {
    ZEPH_RECORD(InvitationUserModel)
public:
    QString id;
    QString icon_url;
    QString name;
    bool selected = false;  // local: chosen to be invited
};
