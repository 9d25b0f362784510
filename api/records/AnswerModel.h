#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

// An answer of the answer lists (carried with a question, or the answer list
// reply).
class AnswerModel : public Record {
    ZEPH_RECORD(AnswerModel)
public:
    QString id;
    QString parentid;  // "0" for a main answer, else the main answer replied to
    QString mark;      // kept, not read
    QString flag;      // chooses the default head picture
    QString vid;       // role the answer is given in
    QString name;      // that role's name, shown as the author
    QString photourl;
    QString answer;
    QString createTime;  // kept, not read
    Number xiliNum;
    QString fk_question_id;
    QString userid;
    QString roleId;
    QString userName;
    QString hf_user_name;
    bool honor_acquire = false;
    qint64 honour_type = 0;  // 0 star, 1 monkey

    // Praised by the user. Reading takes the own flag of the device's praise
    // entry for this answer when there is one (and keeps it), else the value
    // last set.
    bool xilied() const;
    void setXilied(bool value) { xilied_ = value; }
    // A main answer: `parentid` is exactly "0".
    bool isParent() const { return parentid == QLatin1String("0"); }

private:
    mutable bool xilied_ = false;
};
