#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// An advertisement shown with a question.
class AdvertiseModel : public Record {
    ZEPH_RECORD(AdvertiseModel)
public:
    QString id;
    QString img;
    QString title;
    QString desc;         // JSON "description"
    QString web_link;     // opened when tapped
    QString question_id;  // kept, not read
    QString category_id;  // kept, not read
    QString create_time;
    QString update_time;
};
