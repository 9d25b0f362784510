#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <functional>

// The start-up refill of the role table from the role data file. Whether a
// refill is due (no stored date, or not this week) is start-up's question;
// this answers it with lastSaveTime() and does the refill:
//
//     const QDateTime last = RoleDataRefresh::lastSaveTime();
//     if (!last.isValid() || !<last is in this week>) RoleDataRefresh::updateRoleInfoData();
//
// The download comes first; the table is touched only when the file is a JSON
// array (an empty one included: then no roles), and then all rows are
// replaced in one transaction on the background queue. The date under
// saveTimeKey() is stored only after that replacement committed, so any
// failure (transport, HTTP status, a body that is not an array, the
// database) keeps the old rows and leaves the date, and the next launch
// tries again.
class RoleDataRefresh {
public:
    using Finished = std::function<void(bool replaced)>;

    // Key-value cache key of the last refill's date (kept without expiry).
    static QString saveTimeKey();  // "CacheRoleDataSaveTime"
    // Invalid when there never was a successful refill.
    static QDateTime lastSaveTime();

    // Call on the main thread; `finished` runs there once, when given.
    static void updateRoleInfoData(Finished finished = {});

    // The background step on its own: decode, replace, then store the date.
    // True when the rows were replaced. Any thread.
    static bool replaceWithData(const QByteArray& data);

private:
    // The one place the refill's date is written: after a committed refill.
    static void didReplaceRoles();
};
