#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A result row of the friend search.
class FriendInfoModel : public Record {
    ZEPH_RECORD(FriendInfoModel)
public:
    QString id;
    QString iconUrl;
    QString userName;
    qint64 praiseNum = 0;
    bool attention = false;  // the signed-in user follows this user
};
