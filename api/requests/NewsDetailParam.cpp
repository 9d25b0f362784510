/*
 * Builds the news-detail request; the factory stores newsId as newsid, its only field.
 */
#include "api/requests/NewsDetailParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(NewsDetailParam, BaseParam, ZF(newsid))

std::shared_ptr<NewsDetailParam> NewsDetailParam::paramWithNewsId(const QString& newsId) {
    auto p = std::make_shared<NewsDetailParam>();
    p->newsid = newsId;
    return p;
}
