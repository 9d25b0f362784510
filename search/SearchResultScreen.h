#pragma once
#include <QtCore/QString>

// What the search screen needs to open the role search result screen, which
// it makes by name ("SearchResultViewController").
class SearchResultScreen {
public:
    static QString screenTypeName() { return QStringLiteral("SearchResultViewController"); }

    virtual ~SearchResultScreen() = default;
    virtual void setRoleName(const QString& roleName) = 0;
};
