#pragma once

#include "platform/persistence/ArchiveValue.h"

#include <memory>
#include <mutex>

// A disk cache of archive values with an expiry per entry. Each entry is its
// own file, named by a hash of its key, so any string can be a key and no key
// ever becomes a path. Expiry is measured on the clock's wall time; an entry
// lives while less than its lifetime has passed since it was last written.
// Writes are atomic, entries survive restarts, a corrupt entry reads as absent.
// Safe to use from any thread. Values are never logged.
//   cache.set("ReadIdsKey", ids);                           // 86400 s
//   cache.set("R_IM_TOKENKEY", token, 3600);
//   cache.set("AllCacheCategoryListKey", list, KeyValueCache::never);
//   auto roles = cache.get("HotSearchKey").toObjects<RoleModel>();
class KeyValueCache {
public:
    struct Never {
        explicit constexpr Never() = default;
    };
    static constexpr Never never{};
    static constexpr double kDefaultLifetime = 86400;
    // Callers that mean "never" pass the largest finite float as seconds; it
    // and anything above it (or infinity) never expire.
    static constexpr double kNeverSeconds = 3.4028234663852886e38;

    // The app's cache, in the current sandbox's caches folder (it follows
    // Sandbox::setRoot()).
    static std::shared_ptr<KeyValueCache> shared();

    explicit KeyValueCache(const QString& folder);

    // Each write replaces the entry and starts its lifetime anew. Writing
    // nothing removes the entry. False (logged) when the entry could not be
    // written; the previous entry is then left as it was.
    bool set(const QString& key, const ArchiveValue& value);
    bool set(const QString& key, const ArchiveValue& value, double seconds);
    bool set(const QString& key, const ArchiveValue& value, Never);

    // The value, or nothing when the entry is missing, expired or unreadable.
    ArchiveValue get(const QString& key);
    bool contains(const QString& key);
    void remove(const QString& key);

    QString folder() const { return folder_; }

private:
    bool write(const QString& key, const ArchiveValue& value, bool neverExpires, double seconds);
    QString pathFor(const QString& key) const;

    const QString folder_;
    std::mutex mutex_;
};
