#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A role a user plays (the cosplay-role lists).
class CosplayRoleModel : public Record {
    ZEPH_RECORD(CosplayRoleModel)
public:
    QString photourl;
    QString rolename;
    QString roleid;
    qint64 rolenum = 0;  // endorsements in the role (times played)
    QString userid;
    qint64 xilinum = 0;      // praises received in the role
    qint64 canusecount = 0;  // plays left
    bool isguanzhu = false;  // the signed-in user follows the role
    qint64 answerCount = 0;
};
