#include "shell/stores/CacheRoleModel.h"

#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/SqliteLike.h"
#include "platform/persistence/SqliteStatement.h"
#include "platform/persistence/SqliteTransaction.h"
#include "shell/stores/SqliteInterface.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

ZEPH_RECORD_FIELDS(CacheRoleModel, Record, ZF(id), ZF(categoryId), ZF(url), ZF(name), )

namespace {

const QString kCreate =
    QStringLiteral("CREATE TABLE IF NOT EXISTS cacherole (id text, categoryId text, url text, name text)");
const QString kInsert = QStringLiteral("INSERT INTO cacherole (id,categoryId,url,name) values (?,?,?,?)");
const QString kSearch =
    QStringLiteral("SELECT id, categoryId, url, name FROM cacherole WHERE name LIKE ? ESCAPE '\\'");

// SQLite's primary codes for a file that is not (or no longer) a database.
constexpr qint64 kCorrupt = 11;
constexpr qint64 kNotADatabase = 26;

bool isDamagedFile(const Error& error) {
    const qint64 primary = error.code & 0xff;
    return primary == kCorrupt || primary == kNotADatabase;
}

void logFailure(const char* what, const Error& error) {
    qCWarning(logStore) << "role table:" << what << error;
}

Result<SqliteDatabase> connect() {
    return SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
}

// Runs `fill` inside one write transaction on a new connection; commits only
// when every step worked, else rolls back and leaves the file as it was.
template <class Fill>
Result<> inTransaction(Fill fill) {
    auto db = connect();
    if (!db) return db.error();
    auto tx = SqliteTransaction::begin(*db, SqliteTransaction::Mode::Immediate);
    if (!tx) return tx.error();
    if (auto r = db->execute(kCreate); !r) return r.error();
    if (auto r = fill(*db); !r) return r.error();
    return tx->commit();
}

Result<> insertAll(SqliteDatabase& db, const CacheRoleModel::List& roles) {
    auto st = db.prepare(kInsert);
    if (!st) return st.error();
    for (const auto& role : roles) {
        if (!role) continue;
        st->bindText(1, role->id)
            .bindText(2, role->categoryId)
            .bindText(3, role->url)
            .bindText(4, role->name);
        if (auto r = st->run(); !r) return r.error();
    }
    return {};
}

// The damaged file and its journal go; the next connection makes a new one.
void setAsideDamagedFile() {
    const QString path = SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
    qCWarning(logStore) << "role table: damaged database file, starting anew";
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

QString roleTablePath() {
    return SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
}

// One row as the in-memory search scans it.
struct KeptRoleRow {
    QString id, categoryId, url, name;
    qsizetype nameLength = 0;  // up to a NUL, as LIKE reads a text
    bool nameIsNull = false;   // LIKE matches no NULL
};

// Every row of the table as one background read saw it, shared by all
// threads that search. `generation` is the search generation when that read
// was asked for.
struct RoleRowsSnapshot {
    QString path;
    quint64 generation = 0;
    std::vector<KeptRoleRow> rows;
};

// Why a search never scans stale rows: a searching thread moves the
// generation whenever its own connection is new or its data version moved
// since it last looked, i.e. after any commit it has not seen before, and
// does so before it compares. A read takes its generation before its read
// transaction begins, so a commit the read missed came after that, and the
// searching thread that sees the commit moves the generation past the read's
// tag before it would use the rows. Rows tagged with an older generation are
// never used; they may cost one LIKE search and a new read, never a wrong answer.
struct RoleRowsShared {
    std::mutex mutex;
    std::shared_ptr<const RoleRowsSnapshot> snapshot;
    quint64 requested = 0;  // the newest generation a read was started for
};

std::atomic<quint64> roleRowsGeneration{1};

RoleRowsShared& roleRowsShared() {
    // Never destroyed: a background read may still finish while the process exits.
    static auto* shared = new RoleRowsShared;
    return *shared;
}

// Every row in one statement (one read transaction), on a read-only
// connection of its own: a read that comes late never makes a file in a
// folder that was moved or removed meanwhile. Nothing when the file or the
// table is missing (quietly: nothing to search before the first refill).
std::optional<std::vector<KeptRoleRow>> readRoleRows(const QString& path) {
    auto db = SqliteDatabase::open(path, {.readOnly = true});
    if (!db) return std::nullopt;
    auto st = db->prepare(QStringLiteral("SELECT id, categoryId, url, name FROM cacherole"));
    if (!st) return std::nullopt;
    std::vector<KeptRoleRow> rows;
    for (;;) {
        auto row = st->step();
        if (!row) return logFailure("read", row.error()), std::nullopt;
        if (!*row) return rows;
        KeptRoleRow r{st->text(0), st->text(1), st->text(2), st->text(3)};
        r.nameIsNull = st->isNull(3);
        const qsizetype nul = r.name.indexOf(QChar(0));
        r.nameLength = nul < 0 ? r.name.size() : nul;
        rows.push_back(std::move(r));
    }
}

void readRoleRowsInBackground(const QString& path, quint64 generation) {
    RoleRowsShared& shared = roleRowsShared();
    {
        const std::lock_guard lock(shared.mutex);
        if (shared.snapshot && shared.snapshot->generation >= generation) return;
    }
    auto rows = readRoleRows(path);
    std::shared_ptr<const RoleRowsSnapshot> replaced;  // let go after the lock
    const std::lock_guard lock(shared.mutex);
    if (!rows) {
        // A later search may ask again (the table may come with the next refill).
        if (shared.requested <= generation) shared.requested = 0;
        return;
    }
    if (shared.snapshot && shared.snapshot->generation >= generation) return;
    replaced = std::move(shared.snapshot);
    shared.snapshot =
        std::make_shared<const RoleRowsSnapshot>(RoleRowsSnapshot{path, generation, std::move(*rows)});
}

// What a thread that has just looked at its connection finds: the shared rows
// when they are current for it; else none, and the generation a read should
// be started for, unless one for it is already on its way.
struct RoleRowsLook {
    std::shared_ptr<const RoleRowsSnapshot> rows;
    quint64 readFor = 0;
};

RoleRowsLook lookAtRoleRows(const QString& path) {
    RoleRowsShared& shared = roleRowsShared();
    const std::lock_guard lock(shared.mutex);
    const quint64 generation = roleRowsGeneration.load();
    const auto& snapshot = shared.snapshot;
    if (snapshot && snapshot->generation == generation && snapshot->path == path) return {snapshot};
    if (shared.requested >= generation) return {};
    shared.requested = generation;
    return {nullptr, generation};
}

void startRoleRowsRead(const QString& path, quint64 generation) {
    if (generation > 0)
        BackgroundQueue::run([path, generation] { readRoleRowsInBackground(path, generation); });
}

// The connection this thread searches with, kept between keystrokes: its data
// version tells whether another connection committed since the last look,
// and it answers with LIKE while the rows in memory are not current. It is
// read-only, so a search never makes a file, and made anew when the documents
// folder moves, when the file was set aside, deleted or replaced, or when
// asked to.
struct RoleSearchConnection {
    QString path;
    std::optional<SqliteDatabase> db;
    std::optional<SqliteStatement> version;
    std::optional<SqliteStatement> search;  // prepared at its first use
    qint64 seenVersion = -1;
};

Result<qint64> roleTableDataVersion(SqliteStatement& version) {
    const SqliteStatement::ResetGuard reset(version);
    auto row = version.step();
    if (!row) return row.error();
    return version.int64(0);
}

// This thread's connection, looked at now (moving the generation when it saw
// a commit it had not seen). Null when the file is missing (quietly) or cannot
// be read; `failure` then tells which.
RoleSearchConnection* roleSearchConnection(bool fresh, Error* failure) {
    thread_local RoleSearchConnection kept;
    const QString path = roleTablePath();
    if (fresh || kept.path != path || !kept.db || kept.db->fileHasMoved()) kept = RoleSearchConnection{};
    if (!kept.db) {
        auto db = SqliteDatabase::open(path, {.readOnly = true});
        if (!db) return nullptr;
        auto version = db->prepare(QStringLiteral("PRAGMA data_version"));
        if (!version) return *failure = version.error(), nullptr;
        kept.path = path;
        kept.db.emplace(std::move(*db));
        kept.version.emplace(std::move(*version));
    }
    auto version = roleTableDataVersion(*kept.version);
    if (!version) {
        kept = RoleSearchConnection{};
        return *failure = version.error(), nullptr;
    }
    if (*version != kept.seenVersion) {
        roleRowsGeneration.fetch_add(1);
        kept.seenVersion = *version;
    }
    return &kept;
}

// Whether `name` holds `text` as LIKE '%text%' does: ASCII letters without
// regard to case (`text` already lower-cased), everything else exactly.
bool holdsWithAsciiCase(QStringView name, QStringView lowered) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype n = lowered.size();
    for (qsizetype at = 0; at + n <= name.size(); ++at) {
        qsizetype i = 0;
        while (i < n && lower(name[at + i].unicode()) == lowered[i].unicode()) ++i;
        if (i == n) return true;
    }
    return false;
}

// Text that the rows in memory answer exactly as the LIKE search would: no NUL
// (which ends a LIKE pattern) and no lone surrogate (which UTF-8 cannot carry).
bool searchableInMemory(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isNull()) return false;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return false;
    }
    return true;
}

std::shared_ptr<CacheRoleModel> roleOfRow(const QString& id, const QString& categoryId, const QString& url,
                                          const QString& name) {
    auto role = std::make_shared<CacheRoleModel>();
    role->id = id;
    role->categoryId = categoryId;
    role->url = url;
    role->name = name;
    return role;
}

CacheRoleModel::List searchRowsInMemory(const RoleRowsSnapshot& snapshot, const QString& text) {
    bool foldCase = false;
    QString lowered = text;
    for (QChar& c : lowered)
        if (c.unicode() < 0x80 && c.isLetter()) {
            foldCase = true;
            c = c.toLower();
        }
    CacheRoleModel::List roles;
    for (const KeptRoleRow& row : snapshot.rows) {
        if (row.nameIsNull) continue;
        const QStringView name = QStringView(row.name).first(row.nameLength);
        if (foldCase ? !holdsWithAsciiCase(name, lowered) : !name.contains(lowered)) continue;
        roles.append(roleOfRow(row.id, row.categoryId, row.url, row.name));
    }
    return roles;
}

// The LIKE search on this thread's connection; a failure when its statement
// fails (nothing when the table is missing: quietly empty).
Result<CacheRoleModel::List> searchWithLike(RoleSearchConnection& kept, const QString& text) {
    CacheRoleModel::List roles;
    if (!kept.search) {
        auto st = kept.db->prepare(kSearch);
        if (!st) return roles;
        kept.search.emplace(std::move(*st));
    }
    SqliteStatement& st = *kept.search;
    const SqliteStatement::ResetGuard reset(st);
    st.bindText(1, sqlite::containsPattern(text.isNull() ? QStringLiteral("") : text));
    for (;;) {
        auto row = st.step();
        if (!row) {
            kept.search.reset();
            return row.error();
        }
        if (!*row) return roles;
        roles.append(roleOfRow(st.text(0), st.text(1), st.text(2), st.text(3)));
    }
}

}  // namespace

QString CacheRoleModel::databaseName() {
    return QStringLiteral("cacheRoleDB");
}

QString CacheRoleModel::tableName() {
    return QStringLiteral("cacherole");
}

bool CacheRoleModel::createTable() {
    auto db = connect();
    if (!db) return logFailure("open", db.error()), false;
    if (auto r = db->execute(kCreate); !r) return logFailure("create", r.error()), false;
    return true;
}

bool CacheRoleModel::dropTable() {
    auto db = connect();
    if (!db) return logFailure("open", db.error()), false;
    if (auto r = db->execute(QStringLiteral("DROP TABLE IF EXISTS cacherole")); !r)
        return logFailure("drop", r.error()), false;
    return true;
}

bool CacheRoleModel::insertWithArray(const List& roles) {
    auto r = inTransaction([&](SqliteDatabase& db) { return insertAll(db, roles); });
    if (!r) logFailure("insert", r.error());
    return bool(r);
}

bool CacheRoleModel::replaceWithArray(const List& roles) {
    auto fill = [&](SqliteDatabase& db) -> Result<> {
        if (auto r = db.execute(QStringLiteral("DELETE FROM cacherole")); !r) return r.error();
        return insertAll(db, roles);
    };
    auto r = inTransaction(fill);
    if (!r && isDamagedFile(r.error())) {
        setAsideDamagedFile();
        r = inTransaction(fill);
    }
    if (!r) logFailure("replace", r.error());
    return bool(r);
}

bool CacheRoleModel::saveOneEntity(const CacheRoleModel& role) {
    const QVariantMap present = RecordMapper::formFields(role);
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const RecordSchema::Field& field : role.schema().fields()) {
        const QString name = QLatin1StringView(field.def.name);
        columns << name;
        marks << QStringLiteral("?");
        values << present.value(name);  // absent: an invalid value, bound as NULL
    }
    const QString sql =
        QStringLiteral(" INSERT INTO %1 (%2)").arg(tableName(), columns.join(QLatin1Char(','))) +
        QStringLiteral(" VALUES (%1)").arg(marks.join(QLatin1Char(',')));
    auto r = inTransaction([&](SqliteDatabase& db) -> Result<> {
        auto st = db.prepare(sql);
        if (!st) return st.error();
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].isValid())
                st->bindText(i + 1, values[i].toString());
            else
                st->bindNull(i + 1);
        }
        return st->run();
    });
    if (!r) logFailure("save one", r.error());
    return bool(r);
}

bool CacheRoleModel::prepareSearch() {
    Error failure;
    RoleSearchConnection* kept = roleSearchConnection(false, &failure);
    if (!kept) return false;
    const RoleRowsLook look = lookAtRoleRows(kept->path);
    startRoleRowsRead(kept->path, look.readFor);
    return bool(look.rows);
}

CacheRoleModel::List CacheRoleModel::findWithName(const QString& text) {
    // A connection kept from an earlier keystroke may have gone stale (its
    // table dropped or its file set aside); one more try on a fresh one tells
    // that from a real failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Error failure;
        RoleSearchConnection* kept = roleSearchConnection(attempt > 0, &failure);
        if (!kept) {
            if (failure.code == 0) return {};
            if (attempt > 0) logFailure("search", failure);
            continue;
        }
        RoleRowsLook look;
        if (searchableInMemory(text)) {
            look = lookAtRoleRows(kept->path);
            if (look.rows) return searchRowsInMemory(*look.rows, text);
        }
        auto roles = searchWithLike(*kept, text);
        // Started only now, not to compete with this search.
        startRoleRowsRead(kept->path, look.readFor);
        if (roles) return std::move(*roles);
        if (attempt > 0) logFailure("search", roles.error());
    }
    return {};
}

std::optional<CacheRoleModel::List> CacheRoleModel::rolesWithData(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    const QJsonArray array = doc.array();
    List roles;
    roles.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject()) continue;
        roles.append(RecordMapper::decode<CacheRoleModel>(element));
    }
    return roles;
}
