#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// One impression label of a role.
class ImpressionModel : public Record {
    ZEPH_RECORD(ImpressionModel)
public:
    QString id;
    QString name;        // the impression's text
    QString createTime;  // kept, not read
    QString updateTime;  // kept, not read
    qint64 supportCount = 0;
    bool flag = false;        // kept, not read
    bool supported = false;   // the signed-in user supports it
    bool optionItem = false;  // local: the extra item that opens or closes the grid
};
