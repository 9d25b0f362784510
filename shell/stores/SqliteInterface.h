#pragma once

#include "platform/foundation/Result.h"

#include <QtCore/QString>

class SqliteDatabase;

// Opens the app's named SQLite databases in the documents folder. Nothing is
// shared between callers: every call opens a connection of its own (WAL, busy
// timeout), to be used by one thread for one operation and then let go.
class SqliteInterface {
public:
    // <documents folder>/<name>.sqlite
    static QString filePathWithDBName(const QString& name);
    // A new connection; the file is created when missing.
    static Result<SqliteDatabase> connectDBWithName(const QString& name);
};
