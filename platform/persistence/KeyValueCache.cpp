/*
 * Stores values under string keys, one JSON file per key, named by the key's SHA-256 hex. Each
 * file holds the key itself, the value, and either an expiry in wall-clock seconds or a never
 * flag. Writes go through atomic_file and then drop the DecodedFileCache entry. Reads go through
 * DecodedFileCache and check the stored key and the expiry, deleting an expired file. mutex_
 * orders this instance's writes, removals and expiry cleanup.
 */
#include "platform/persistence/KeyValueCache.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/DecodedFileCache.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <cmath>
#include <optional>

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
    // A new instance is made when the cache folder moves, as when the sandbox root changes;
    // callers holding the old pointer keep using the old folder.
    if (!instance || instance->folder() != folder) instance = std::make_shared<KeyValueCache>(folder);
    return instance;
}

KeyValueCache::KeyValueCache(const QString& folder) : folder_(folder) {}

QString KeyValueCache::pathFor(const QString& key) const {
    // Hashing makes any key, whatever its length or slashes, one file name of 64 hex characters.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder_ + QLatin1Char('/') + QString::fromLatin1(hash);
}

bool KeyValueCache::set(const QString& key, const ArchiveValue& value) {
    return write(key, value, false, kDefaultLifetime);
}

bool KeyValueCache::set(const QString& key, const ArchiveValue& value, double seconds) {
    // NaN would pass straight into the expiry sum, so the default lifetime is used instead.
    if (std::isnan(seconds)) {
        qCWarning(logStore) << "cache lifetime is not a number; using the default";
        seconds = kDefaultLifetime;
    }
    // Adding the float maximum to a time is where an expiry date overflows;
    // it means "never", so it is kept as a flag instead.
    return write(key, value, seconds >= kNeverSeconds, seconds);
}

bool KeyValueCache::set(const QString& key, const ArchiveValue& value, Never) {
    // The seconds are ignored when the never flag is set.
    return write(key, value, true, 0);
}

bool KeyValueCache::write(const QString& key, const ArchiveValue& value, bool neverExpires, double seconds) {
    // Storing nothing is the same as removing the key, and counts as success.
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
    // The lock is taken only after encoding, and it spans both the rename and forget(), so no
    // get() of this instance sees the decoded copy of the file being replaced.
    std::lock_guard lock(mutex_);
    const QString path = pathFor(key);
    const bool written = atomic_file::write(path, data);
    DecodedFileCache::forget(path);
    return written;
}

namespace {

// An entry's file as read: its key, when it expires, its value.
struct KeyValueCacheEntry {
    QString key;
    bool never = false;
    std::optional<double> expires;
    std::optional<ArchiveValue> value;  // none when malformed

    static std::optional<KeyValueCacheEntry> decode(const QByteArray& data) {
        const auto body = archive_json::readDocument(data, kFormat, kVersion, QStringLiteral("cache entry"));
        if (!body) return std::nullopt;
        KeyValueCacheEntry entry;
        entry.key = body->value(kKey).toString();
        // A missing flag reads as false.
        entry.never = body->value(kNever).toBool();
        const QJsonValue expires = body->value(kExpires);
        // An expiry that is absent or not a number stays empty, which hasExpired treats as expired
        // unless the never flag is set.
        if (expires.isDouble()) entry.expires = expires.toDouble();
        // A value that fails to decode leaves the field empty but keeps the entry, so get() still
        // checks key and expiry before logging it as malformed.
        entry.value = archive_json::fromJson(body->value(kValue));
        return entry;
    }

    // With expiry 1000.0, a clock at 999.5 keeps the entry, and at 1000.0 it has expired.
    bool hasExpired() const { return !never && !(expires && Clock::wallSeconds() < *expires); }
};

}  // namespace

ArchiveValue KeyValueCache::get(const QString& key) {
    const QString path = pathFor(key);
    std::shared_ptr<const KeyValueCacheEntry> entry;
    {
        std::lock_guard lock(mutex_);
        // Read under the lock so it does not overlap this instance's write or removal of the same
        // file.
        entry = DecodedFileCache::read<KeyValueCacheEntry>(path, &KeyValueCacheEntry::decode);
    }
    if (!entry) return {};
    if (entry->key != key) return {};  // a hash collision, or a foreign file
    if (entry->hasExpired()) {
        std::lock_guard lock(mutex_);
        // Re-read under the lock: another thread may have just renewed it.
        QByteArray again;
        if (atomic_file::read(path, &again)) {
            const auto now = KeyValueCacheEntry::decode(again);
            // The file is deleted only if it still holds this key and is still expired.
            if (now && now->key == key && now->hasExpired()) atomic_file::remove(path);
        }
        // Forgotten either way, so the next get() reads the file afresh.
        DecodedFileCache::forget(path);
        return {};
    }
    if (!entry->value) {
        qCWarning(logStore) << "cache entry holds a malformed value";
        return {};
    }
    return *entry->value;
}

bool KeyValueCache::contains(const QString& key) {
    // Runs a full get(), so an expired entry is deleted as a side effect.
    return !get(key).isNull();
}

void KeyValueCache::remove(const QString& key) {
    std::lock_guard lock(mutex_);
    const QString path = pathFor(key);
    // A missing file is ignored, so removing an absent key does nothing.
    atomic_file::remove(path);
    DecodedFileCache::forget(path);
}
