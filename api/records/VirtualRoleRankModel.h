#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A row of the periodic (seven-day, month) role rankings. The server spells
// the keys that are read "virual..."; the "virtual..." pair is kept, not read.
class VirtualRoleRankModel : public Record {
    ZEPH_RECORD(VirtualRoleRankModel)
public:
    QString virualName;  // role name
    QString virualId;    // role id
    QString virtualName;
    QString virtualId;
    QString icon_url;
    QString rankCount;  // the count the ranking is ordered by
};
