#pragma once
#include <QtCore/QString>

// What other folders need of the question search for a role, which they
// make by name ("SearchResultViewController"): the role's name to search.
class SearchResultScreen {
public:
    static QString typeName() { return QStringLiteral("SearchResultViewController"); }
    virtual ~SearchResultScreen() = default;
    virtual void setRoleName(const QString& roleName) = 0;
};
