/*
 * Declares a non-paged record whose only field, newsid, picks the news item.
 */
#pragma once

#include "api/requests/BaseParam.h"

// One news item.
class NewsDetailParam : public BaseParam {
    ZEPH_RECORD(NewsDetailParam)
public:
    static std::shared_ptr<NewsDetailParam> paramWithNewsId(const QString& newsId);

    QString newsid;
};
