#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A feedback message.
class FeedbackModel : public Record {
    ZEPH_RECORD(FeedbackModel)
public:
    QString id;
    QString content;
    QString create_time;
    QString userid;
    QString username;
    QString onlykey;  // the sending device's identifier: equal to ours means our own message
};
