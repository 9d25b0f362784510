#pragma once

#include "platform/persistence/ArchiveValue.h"

#include <memory>
#include <mutex>

// Small typed settings of the app (flags, counters, id lists), kept as one
// JSON file in the preferences folder. Every write reaches disk at once and
// atomically, so synchronize() has nothing left to do, save a deferred one. A missing key reads as
// false, 0, a null string/date or an empty list; a corrupt file reads as empty
// (logged). Safe to call from any thread. Values are never logged.
class UserDefaults {
public:
    // The app's store, in the current sandbox (it follows Sandbox::setRoot()).
    static std::shared_ptr<UserDefaults> standard();

    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();

    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    QDateTime dateForKey(const QString& key) const;
    QStringList stringListForKey(const QString& key) const;
    bool contains(const QString& key) const;

    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    // A null string or invalid date removes the key.
    void setString(const QString& key, const QString& value);
    void setDate(const QString& key, const QDateTime& value);
    void setStringList(const QString& key, const QStringList& value);
    void remove(const QString& key);
    // Every reader sees the value at once; the disk write waits for the next
    // synchronize(), the next other write, or the store's end. For a write
    // that must not hold up a frame.
    void setIntegerDeferred(const QString& key, qint64 value);

    // True when everything reached disk. Cheap: only a deferred write or one
    // that failed is done here.
    bool synchronize();

    QString filePath() const { return path_; }

private:
    ArchiveValue value(const QString& key) const;
    void store(const QString& key, const ArchiveValue& value);
    void load();
    bool save();

    const QString path_;
    mutable std::mutex mutex_;
    QMap<QString, ArchiveValue> values_;
    bool lastWriteOk_ = true;
};
