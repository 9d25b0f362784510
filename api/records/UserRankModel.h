#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A row of the user rankings; some replies name the user userId/userName.
class UserRankModel : public Record {
    ZEPH_RECORD(UserRankModel)
public:
    QString id;
    QString user_name;
    QString praise_num;
    QString userId;
    QString userName;
    QString icon_url;
    QString rankCount;  // the count the ranking is ordered by
};
