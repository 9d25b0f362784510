#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A user who plays a role (the invitation lists).
class CosplayerModel : public Record {
    ZEPH_RECORD(CosplayerModel)
public:
    QString userid;
    QString username;
    QString iconurl;
    qint64 rolenum = 0;      // endorsements (times played)
    qint64 xilinum = 0;      // praises received
    bool isguanzhu = false;  // the signed-in user follows this user
    bool selected = false;   // local: chosen to be invited
};
