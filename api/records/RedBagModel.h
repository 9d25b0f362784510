#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

// The red packet of the honor list; its button shows only while one exists.
class RedBagModel : public Record {
    ZEPH_RECORD(RedBagModel)
public:
    bool exist = false;
    Number sum;       // amount
    QString webLink;  // the packet's page
};
