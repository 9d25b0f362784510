#pragma once
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class RoleModel;

// The searched names kept in "keyword.data" (documents folder), one role
// record with only its name per entry and no limit. The two search screens
// share the file but not the order: the search screen puts a new name
// first, the earlier screen appends it.
class SearchHistory {
public:
    enum class Order { newestFirst, oldestFirst };

    static QString fileName();  // "keyword.data"
    // A missing, unreadable or cleared file reads as no history.
    static QList<std::shared_ptr<RoleModel>> keyWords();
    // A name already there (exact match) leaves the file untouched and
    // returns false; otherwise the whole list is written back.
    static bool save(const QString& name, Order order);
    static void clear();
};
