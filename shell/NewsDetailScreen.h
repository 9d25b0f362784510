#pragma once
#include <QtCore/QString>

#include <memory>

class NewsDetailParam;

// What a screen needs to open a news page, which it makes by name
// ("NewsDetailViewController").
class NewsDetailScreen {
public:
    virtual ~NewsDetailScreen() = default;
    virtual void setParam(const std::shared_ptr<NewsDetailParam>& param) = 0;
    virtual void setWebLink(const QString& webLink) = 0;
};
