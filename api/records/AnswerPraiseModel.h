#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

// A row of the answer praise ranking.
class AnswerPraiseModel : public Record {
    ZEPH_RECORD(AnswerPraiseModel)
public:
    Number praise_num;
    QString unit_user_name;
    QString url;  // picture address
};
