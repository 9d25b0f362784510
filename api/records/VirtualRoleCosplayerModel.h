#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A representative user of a role.
class VirtualRoleCosplayerModel : public Record {
    ZEPH_RECORD(VirtualRoleCosplayerModel)
public:
    QString id;  // user id
    QString user_name;
    QString icon_url;
    qint64 answerCount = 0;  // answers given in the role
    qint64 xiliNum = 0;      // praises received in the role
};
