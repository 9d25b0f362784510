#include "platform/persistence/KeyValueCache.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <cmath>

namespace {

const QString kFormat = QStringLiteral("zeph.cache-entry");
constexpr int kVersion = 1;
const QString kKey = QStringLiteral("key");
const QString kNever = QStringLiteral("never");
const QString kExpires = QStringLiteral("expires");
const QString kValue = QStringLiteral("value");

}  // namespace

std::shared_ptr<KeyValueCache> KeyValueCache::shared() {
    static std::mutex mutex;
    static std::shared_ptr<KeyValueCache> instance;
    const QString folder = Sandbox::cachePath(QStringLiteral("KeyValueCache"));
    std::lock_guard lock(mutex);
    if (!instance || instance->folder() != folder) instance = std::make_shared<KeyValueCache>(folder);
    return instance;
}

KeyValueCache::KeyValueCache(const QString& folder) : folder_(folder) {}

QString KeyValueCache::pathFor(const QString& key) const {
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder_ + QLatin1Char('/') + QString::fromLatin1(hash);
}

bool KeyValueCache::set(const QString& key, const ArchiveValue& value) {
    return write(key, value, false, kDefaultLifetime);
}

bool KeyValueCache::set(const QString& key, const ArchiveValue& value, double seconds) {
    if (std::isnan(seconds)) {
        qCWarning(logStore) << "cache lifetime is not a number; using the default";
        seconds = kDefaultLifetime;
    }
    // Adding the float maximum to a time is where an expiry date overflows;
    // it means "never", so it is kept as a flag instead.
    return write(key, value, seconds >= kNeverSeconds, seconds);
}

bool KeyValueCache::set(const QString& key, const ArchiveValue& value, Never) {
    return write(key, value, true, 0);
}

bool KeyValueCache::write(const QString& key, const ArchiveValue& value, bool neverExpires, double seconds) {
    if (value.isNull()) {
        remove(key);
        return true;
    }
    const auto json = archive_json::toJson(value);
    if (!json) {
        qCWarning(logStore) << "cache entry not written, its value cannot be encoded";
        return false;
    }
    QJsonObject body{{kKey, key}, {kValue, *json}};
    if (neverExpires) {
        body.insert(kNever, true);
    } else {
        // Seconds since 1970 as a double: even a huge finite lifetime cannot overflow.
        body.insert(kExpires, Clock::wallSeconds() + seconds);
    }
    const QByteArray data = archive_json::document(kFormat, kVersion, body);
    std::lock_guard lock(mutex_);
    return atomic_file::write(pathFor(key), data);
}

ArchiveValue KeyValueCache::get(const QString& key) {
    const QString path = pathFor(key);
    QByteArray data;
    {
        std::lock_guard lock(mutex_);
        if (!atomic_file::read(path, &data)) return {};
    }
    const auto body = archive_json::readDocument(data, kFormat, kVersion, QStringLiteral("cache entry"));
    if (!body) return {};
    if (body->value(kKey).toString() != key) return {};  // a hash collision, or a foreign file
    if (!body->value(kNever).toBool()) {
        const QJsonValue expires = body->value(kExpires);
        if (!expires.isDouble() || !(Clock::wallSeconds() < expires.toDouble())) {
            std::lock_guard lock(mutex_);
            // Re-check under the lock: another thread may have just renewed it.
            QByteArray again;
            if (atomic_file::read(path, &again) && again == data) atomic_file::remove(path);
            return {};
        }
    }
    const auto value = archive_json::fromJson(body->value(kValue));
    if (!value) {
        qCWarning(logStore) << "cache entry holds a malformed value";
        return {};
    }
    return *value;
}

bool KeyValueCache::contains(const QString& key) {
    return !get(key).isNull();
}

void KeyValueCache::remove(const QString& key) {
    std::lock_guard lock(mutex_);
    atomic_file::remove(pathFor(key));
}
