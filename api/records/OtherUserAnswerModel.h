/*
 * A plain answer record: each public field is read from the wire key of the same name, and the
 * praise count and mark default to zero and false.
 */
#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// An answer inside OtherUserQuestionModel.
class OtherUserAnswerModel : public Record {
    ZEPH_RECORD(OtherUserAnswerModel)
public:
    QString id;
    QString createTime;
    QString updateTime;
    QString userid;
    QString answer;
    QString parentid;
    QString version;
    QString sortNum;
    QString flag;
    QString userName;
    QString hfUserName;
    QString roleId;
    qint64 xiliNum = 0;
    bool mark = false;
};
