#pragma once
#include <QtCore/QString>

#include <memory>

class NewsDetailParam;

// What a screen needs to open a news page, which it makes by name
// ("NewsDetailViewController"). The page's title goes through the
// controller's own setTitle.
class NewsDetailScreen {
public:
    static QString typeName() { return QStringLiteral("NewsDetailViewController"); }
    virtual ~NewsDetailScreen() = default;
    virtual void setParam(const std::shared_ptr<NewsDetailParam>& param) = 0;
    virtual void setWebLink(const QString& webLink) = 0;
    // The item's headline, handed on to the questions asked from the page.
    virtual void setNewsTitle(const QString& newsTitle) = 0;
};
