#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

// A news item.
class NewsModel : public Record {
    ZEPH_RECORD(NewsModel)
public:
    QString id;
    QString title;
    QString image_one_url;
    QString image_two_url;
    QString url;             // the news page
    QString show_time;       // day the item is listed under
    qint64 questionnum = 0;  // questions about the item
};
