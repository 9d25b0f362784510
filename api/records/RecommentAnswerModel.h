#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// The answer inside a recommended entry.
class RecommentAnswerModel : public Record {
    ZEPH_RECORD(RecommentAnswerModel)
public:
    QString id;
    QString answer;
    qint64 xili_num = 0;
    QString fk_question_id;
    QString fk_unit_user_id;  // answering user
    QString fk_role_id;
    QString hf_user_name;     // name shown on the role line
    QString createTime;       // kept, not read
    QString icon_url;         // answering user's picture
    QString rolePhotoUrl;
    QString user_name;
    QString xilitime;         // kept, not read
    QString xiliUserId;       // kept, not read
    QString xiliUserName;     // who gave the praise
    quint64 activeType = 0;   // kept, not read (the entry's own is used)
    QString activeTime;       // kept, not read

    // The device holds a praise entry for this answer (its flag not consulted).
    bool xilied() const;
};
