#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A row of the role ranking.
class VirtualRoleModel : public Record {
    ZEPH_RECORD(VirtualRoleModel)
public:
    QString id;
    qint64 rankNumber = 0;
    QString virtual_role_name;
    qint64 praise = 0;
    QString url;  // role picture address
};
