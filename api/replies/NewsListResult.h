/*
 * Declares the news-list reply: a paging block plus news items, both of whose types are only
 * forward-declared here.
 */
#pragma once

#include "api/replies/MessageResult.h"

#include <QtCore/QList>

class NewsModel;
class PageResult;

// A page of news items.
class NewsListResult : public MessageResult {
    ZEPH_RECORD(NewsListResult)
public:
    std::shared_ptr<PageResult> page;
    QList<std::shared_ptr<NewsModel>> data;
};
