#pragma once
#include <QtCore/QString>

#include <memory>

class QuestionListParam;

// What other folders need of a search result question list, which they make
// by name ("SearchResultContentViewController") and push: its request, whose
// `searchTitle` and `tag` they set before the list is shown.
class SearchResultContentScreen {
public:
    static QString typeName() { return QStringLiteral("SearchResultContentViewController"); }
    virtual ~SearchResultContentScreen() = default;
    // Made on first use.
    virtual std::shared_ptr<QuestionListParam> param() = 0;
};
