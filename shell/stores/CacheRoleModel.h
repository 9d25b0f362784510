#pragma once

#include "api/records/Record.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

// One role of the device's role table `cacherole` (in "cacheRoleDB.sqlite" of
// the documents folder), and the class operations over that table. The table
// feeds the role-name suggestions while the user types, without the server.
//
// Every write opens its own connection and lets it go at its end; searches
// keep one read-only connection per thread between keystrokes. So the
// background refill and main-thread searches never share one; WAL lets a
// search read the last committed rows while a refill writes. Searches scan
// one shared copy of the rows in memory, read on the background queue and
// used only while no thread has seen a commit since; until a read is done a
// search runs LIKE on its connection, never a full read on its own thread.
// Failures are logged, never shown: a search answers an empty list, a write
// false, and a failed write leaves the table as it was.
class CacheRoleModel : public Record {
    ZEPH_RECORD(CacheRoleModel)
public:
    QString id;
    QString categoryId;
    QString url;   // the role's picture
    QString name;  // what the suggestions search

    using List = QList<std::shared_ptr<CacheRoleModel>>;

    static QString databaseName();  // "cacheRoleDB"
    static QString tableName();     // "cacherole"

    static bool createTable();
    // A missing table is no failure.
    static bool dropTable();
    // Appends the roles in one transaction (the table is created when
    // missing): all of them or, on any failure, none.
    static bool insertWithArray(const List& roles);
    // Replaces every row with the roles in one transaction; on any failure the
    // old rows stay. A database file that is not a database (or is damaged)
    // is set aside and made anew, since everything in it can be downloaded again.
    static bool replaceWithArray(const List& roles);
    // Inserts one role with a statement built from the class's properties, in
    // the order it declares them; an absent property is stored as NULL in its
    // own column, so every later value keeps its column.
    static bool saveOneEntity(const CacheRoleModel& role);
    // Roles whose name contains `text` (ASCII letters without regard to case,
    // everything else exactly; "%", "_" and "\" are plain characters), in
    // table order. Empty text: every role. No table yet: empty.
    static List findWithName(const QString& text);
    // Where a search is about to be used (a search screen opens, a refill
    // committed): opens this thread's search connection now and starts reading
    // the rows in the background, so that keystrokes soon scan them in memory.
    // True when they already can.
    static bool prepareSearch();

    // The role data file: a JSON array of objects with "id", "categoryId",
    // "url" and "name" (numbers read as their decimal text). Elements that are
    // not objects are skipped. Nothing when the bytes are not a JSON array.
    static std::optional<List> rolesWithData(const QByteArray& data);
};
