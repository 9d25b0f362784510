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
#include <vector>

ZEPH_RECORD_FIELDS(CacheRoleModel, Record, ZF(id), ZF(categoryId), ZF(url), ZF(name), )

namespace {

const QString kCreate =
    QStringLiteral("CREATE TABLE IF NOT EXISTS cacherole (id text, categoryId text, url text, name text)");
const QString kInsert = QStringLiteral("INSERT INTO cacherole (id,categoryId,url,name) values (?,?,?,?)");
const QString kAll = QStringLiteral("SELECT id, categoryId, url, name FROM cacherole");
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

// The rows of the table as this thread last read them, with the connection
// that read them, kept between keystrokes: a search then scans names in
// memory rather than running LIKE over every row and converting each match
// again. The rows are read anew when another connection has committed since
// (the connection's data version moves), when the documents folder moves,
// when the file was set aside, deleted or replaced, or when asked to.
struct KeptRoleRow {
    QString id, categoryId, url, name;
    qsizetype nameLength = 0;  // up to a NUL, as LIKE reads a text
    bool nameIsNull = false;   // LIKE matches no NULL
};

struct KeptRoleRows {
    QString path;
    std::optional<SqliteDatabase> db;
    std::optional<SqliteStatement> version;
    std::optional<SqliteStatement> all;
    qint64 readAtVersion = -1;
    std::vector<KeptRoleRow> rows;
};

Result<qint64> roleTableDataVersion(SqliteStatement& version) {
    const SqliteStatement::ResetGuard reset(version);
    auto row = version.step();
    if (!row) return row.error();
    return version.int64(0);
}

Result<> readAllRoleRows(KeptRoleRows& kept) {
    SqliteStatement& st = *kept.all;
    const SqliteStatement::ResetGuard reset(st);
    std::vector<KeptRoleRow> rows;
    rows.reserve(kept.rows.size());
    for (;;) {
        auto row = st.step();
        if (!row) return row.error();
        if (!*row) break;
        KeptRoleRow r{st.text(0), st.text(1), st.text(2), st.text(3)};
        r.nameIsNull = st.isNull(3);
        const qsizetype nul = r.name.indexOf(QChar(0));
        r.nameLength = nul < 0 ? r.name.size() : nul;
        rows.push_back(std::move(r));
    }
    kept.rows = std::move(rows);
    return {};
}

// The kept rows of this thread, up to date; null when the file cannot be
// opened or has no table yet (quietly: nothing to search before the first
// refill). `failure` tells a read that failed from a missing table.
const std::vector<KeptRoleRow>* keptRoleRows(bool fresh, Error* failure) {
    thread_local KeptRoleRows kept;
    const QString path = SqliteInterface::filePathWithDBName(CacheRoleModel::databaseName());
    if (fresh || kept.path != path || !kept.db || kept.db->fileHasMoved()) kept = KeptRoleRows{};
    if (!kept.db) {
        auto db = connect();
        if (!db) return logFailure("open", db.error()), nullptr;
        auto version = db->prepare(QStringLiteral("PRAGMA data_version"));
        auto all = db->prepare(kAll);
        if (!version || !all) return nullptr;
        kept.path = path;
        kept.db.emplace(std::move(*db));
        kept.version.emplace(std::move(*version));
        kept.all.emplace(std::move(*all));
    }
    auto version = roleTableDataVersion(*kept.version);
    if (!version) return *failure = version.error(), nullptr;
    if (*version != kept.readAtVersion) {
        // Marked unread first: a failed read leaves nothing half-read behind.
        kept.readAtVersion = -1;
        if (auto r = readAllRoleRows(kept); !r) return *failure = r.error(), nullptr;
        kept.readAtVersion = *version;
    }
    return &kept.rows;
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

// Text that the kept rows answer exactly as the LIKE search would: no NUL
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

// The LIKE search on a fresh connection, for text the kept rows cannot answer.
CacheRoleModel::List searchWithLike(const QString& text) {
    CacheRoleModel::List roles;
    auto db = connect();
    if (!db) return logFailure("open", db.error()), roles;
    auto st = db->prepare(kSearch);
    if (!st) return roles;
    st->bindText(1, sqlite::containsPattern(text));
    for (;;) {
        auto row = st->step();
        if (!row) return logFailure("search", row.error()), CacheRoleModel::List();
        if (!*row) return roles;
        auto role = std::make_shared<CacheRoleModel>();
        role->id = st->text(0);
        role->categoryId = st->text(1);
        role->url = st->text(2);
        role->name = st->text(3);
        roles.append(std::move(role));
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

CacheRoleModel::List CacheRoleModel::findWithName(const QString& text) {
    if (!searchableInMemory(text)) return searchWithLike(text);
    bool foldCase = false;
    QString lowered = text;
    for (QChar& c : lowered)
        if (c.unicode() < 0x80 && c.isLetter()) {
            foldCase = true;
            c = c.toLower();
        }
    // Rows kept from an earlier keystroke may have gone stale (their table
    // dropped or their file set aside); one more try on a fresh connection
    // tells that from a real failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Error failure;
        const std::vector<KeptRoleRow>* rows = keptRoleRows(attempt > 0, &failure);
        if (!rows) {
            if (failure.code == 0) return {};
            if (attempt > 0) logFailure("search", failure);
            continue;
        }
        List roles;
        for (const KeptRoleRow& row : *rows) {
            if (row.nameIsNull) continue;
            const QStringView name = QStringView(row.name).first(row.nameLength);
            if (foldCase ? !holdsWithAsciiCase(name, lowered) : !name.contains(lowered)) continue;
            auto role = std::make_shared<CacheRoleModel>();
            role->id = row.id;
            role->categoryId = row.categoryId;
            role->url = row.url;
            role->name = row.name;
            roles.append(std::move(role));
        }
        return roles;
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
