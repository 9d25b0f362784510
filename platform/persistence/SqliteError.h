#pragma once

#include "platform/foundation/Error.h"

struct sqlite3;

// Shared by the SQLite wrapper classes; not for callers.
namespace sqlite {

// An Error for result code rc: "<what>: <SQLite's message for db>".
Error makeError(sqlite3* db, int rc, const QString& what);

}  // namespace sqlite
