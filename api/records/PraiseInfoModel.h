#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A row of the user's praise list: one role the user has played.
class PraiseInfoModel : public Record {
    ZEPH_RECORD(PraiseInfoModel)
public:
    QString roleId;
    QString name;
    qint64 flag = 0;  // kept, not read
    QString photoUrl;
    qint64 simulationCount = 0;  // times the user played the role
    qint64 praiseCount = 0;      // praises received in that role
};
