#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A banner of the user's space.
class ADLinkModel : public Record {
    ZEPH_RECORD(ADLinkModel)
public:
    QString id;
    bool flag = false;  // true: left out of the banner row
    double weight = 0;  // kept, not read
    QString link;       // opened when tapped
    QString img;
};
