#include "shell/stores/CacheRoleModel.h"

#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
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

#include <optional>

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

// The search statement of this thread, kept between keystrokes: opening a
// connection and preparing the search cost more than a short search itself.
// It is made anew when the documents folder moves, when the file was set
// aside, deleted or replaced, or when asked to. Null when the file cannot be
// opened or has no table yet (quietly: nothing to search before the first
// refill).
SqliteStatement* roleSearchStatement(bool fresh) {
    struct Kept {
        QString path;
        std::optional<SqliteDatabase> db;
        std::optional<SqliteStatement> statement;
    };
    thread_local Kept kept;
    const QString path = SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
    if (fresh || kept.path != path || !kept.db || kept.db->fileHasMoved()) kept = Kept{};
    if (kept.statement) return &*kept.statement;
    auto db = connect();
    if (!db) return logFailure("open", db.error()), nullptr;
    auto st = db->prepare(kSearch);
    if (!st) return nullptr;
    kept = Kept{path, std::move(*db), std::move(*st)};
    return &*kept.statement;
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

CacheRoleModel::List CacheRoleModel::findWithName(const QString& text) {
    List roles;
    const QString pattern = sqlite::containsPattern(text.isNull() ? QStringLiteral("") : text);
    // A search kept from an earlier keystroke may have gone stale (its table
    // dropped or its file set aside); one more try on a fresh connection
    // tells that from a real failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SqliteStatement* st = roleSearchStatement(attempt > 0);
        if (!st) return roles;
        const SqliteStatement::ResetGuard reset(*st);
        st->bindText(1, pattern);
        Error failure;
        for (;;) {
            auto row = st->step();
            if (!row) {
                failure = row.error();
                break;
            }
            if (!*row) return roles;
            auto role = std::make_shared<CacheRoleModel>();
            role->id = st->text(0);
            role->categoryId = st->text(1);
            role->url = st->text(2);
            role->name = st->text(3);
            roles.append(std::move(role));
        }
        roles.clear();
        if (attempt > 0) logFailure("search", failure);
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
