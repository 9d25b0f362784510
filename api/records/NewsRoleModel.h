#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A role related to a news item.
class NewsRoleModel : public Record {
    ZEPH_RECORD(NewsRoleModel)
public:
    QString rolename;
    QString photourl;       // picture address when roleType is 0
    QString parented;       // kept, not read
    quint64 roleType = 0;   // 0: server role; otherwise a local entry showing "plus"
    bool selected = false;  // local: the cell draws a border
};
