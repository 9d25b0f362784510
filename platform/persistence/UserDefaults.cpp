/*
 * Keeps a map of settings in memory, loaded once from a versioned JSON document and rewritten
 * whole through atomic_file after each change. mutex_ guards values_ and lastWriteOk_, and store()
 * saves while holding it. lastWriteOk_ set to false marks work left for synchronize() or the
 * destructor: either a failed save or a setIntegerDeferred().
 */
#include "platform/persistence/UserDefaults.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>

namespace {

const QString kFormat = QStringLiteral("zeph.user-defaults");
constexpr int kVersion = 1;
const QString kValues = QStringLiteral("values");

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    static std::mutex mutex;
    static std::shared_ptr<UserDefaults> instance;
    // The path is worked out on every call, so after the sandbox root changes the next call makes
    // a fresh store for the new file, while holders of the old one keep its old path.
    const QString path = Sandbox::preferencesDir() + QStringLiteral("/UserDefaults.json");
    std::lock_guard lock(mutex);
    if (!instance || instance->filePath() != path) instance = std::make_shared<UserDefaults>(path);
    return instance;
}

UserDefaults::UserDefaults(const QString& filePath) : path_(filePath) {
    load();
}

UserDefaults::~UserDefaults() {
    // A deferred write still lands.
    if (!lastWriteOk_) save();
}

void UserDefaults::load() {
    QByteArray data;
    // A missing file stays silent and a file that exists but cannot be read is logged; either way
    // values_ stays empty.
    if (!atomic_file::read(path_, &data)) {
        if (QFileInfo::exists(path_)) qCWarning(logStore) << "user defaults cannot be read:" << path_;
        return;
    }
    const auto body =
        archive_json::readDocument(data, kFormat, kVersion, QStringLiteral("user defaults ") + path_);
    if (!body) return;
    const auto values = archive_json::fromJson(body->value(kValues));
    // The stored values must form a map; anything else leaves the store empty.
    if (!values || values->kind() != ArchiveValue::Kind::Map) {
        qCWarning(logStore) << "user defaults hold malformed values:" << path_;
        return;
    }
    values_ = values->toMap();
}

bool UserDefaults::save() {
    const auto json = archive_json::toJson(ArchiveValue(values_));
    // False when the map cannot be turned into JSON or the write fails, which leaves the write for
    // synchronize() to retry.
    lastWriteOk_ =
        json && atomic_file::write(path_, archive_json::document(kFormat, kVersion, {{kValues, *json}}));
    return lastWriteOk_;
}

ArchiveValue UserDefaults::value(const QString& key) const {
    std::lock_guard lock(mutex_);
    return values_.value(key);
}

void UserDefaults::store(const QString& key, const ArchiveValue& value) {
    std::lock_guard lock(mutex_);
    if (value.isNull()) {
        // Removing an absent key changes nothing, so no write happens.
        if (!values_.remove(key)) return;
    } else {
        values_.insert(key, value);
    }
    // The whole map is written, deferred values included, so this also settles any pending
    // deferred write.
    save();
}

bool UserDefaults::boolForKey(const QString& key) const {
    return value(key).toBool();
}
qint64 UserDefaults::integerForKey(const QString& key) const {
    return value(key).toInt64();
}
double UserDefaults::doubleForKey(const QString& key) const {
    return value(key).toDouble();
}
QString UserDefaults::stringForKey(const QString& key) const {
    return value(key).toString();
}
QDateTime UserDefaults::dateForKey(const QString& key) const {
    return value(key).toDate();
}
QStringList UserDefaults::stringListForKey(const QString& key) const {
    return value(key).toStringList();
}

bool UserDefaults::contains(const QString& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void UserDefaults::setBool(const QString& key, bool value) {
    store(key, value);
}
void UserDefaults::setInteger(const QString& key, qint64 value) {
    store(key, ArchiveValue::integer(value));
}
void UserDefaults::setDouble(const QString& key, double value) {
    store(key, value);
}
void UserDefaults::setString(const QString& key, const QString& value) {
    store(key, value);
}
void UserDefaults::setDate(const QString& key, const QDateTime& value) {
    store(key, value);
}
void UserDefaults::setStringList(const QString& key, const QStringList& value) {
    store(key, value);
}
void UserDefaults::remove(const QString& key) {
    store(key, ArchiveValue());
}

void UserDefaults::setIntegerDeferred(const QString& key, qint64 value) {
    std::lock_guard lock(mutex_);
    values_.insert(key, ArchiveValue::integer(value));
    lastWriteOk_ = false;  // synchronize() writes it
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    // Only a deferred write or one that failed is left to do.
    return lastWriteOk_ || save();
}
