#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// The profile block of a user's info.
class UserInfoModel : public Record {
    ZEPH_RECORD(UserInfoModel)
public:
    QString icon_url;
    QString user_name;
    QString praise_num;
    bool isShowQuestion = false;  // others may see the user's questions
    bool isShowAnswer = false;    // others may see the user's answers
};
