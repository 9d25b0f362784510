/*
 * Declares one day's group of news items under the listing day's show_time string.
 */
#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class NewsModel;

// The news of one day.
class NewsGroupModel : public Record {
    ZEPH_RECORD(NewsGroupModel)
public:
    NewsGroupModel();
    ~NewsGroupModel() override;

    QString show_time;
    QList<std::shared_ptr<NewsModel>> data;
};
