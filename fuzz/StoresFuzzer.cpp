// The JSON stores' loaders: the bytes as the user defaults file, as a cache
// entry and as the settings file. A damaged file reads as empty or as the
// values it holds, and the store can be written again afterwards.

#include "fuzz/FuzzSupport.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/persistence/UserDefaults.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

// Truncates and writes the bytes; a failed open or a short write fails the run, so no loader reads
// a stale file.
void storesFuzzWrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz_support::fail("the scratch file cannot be written");
}

void storesFuzzDefaults(const QString& folder, const QByteArray& bytes) {
    const QString path = folder + QStringLiteral("/UserDefaults.json");
    storesFuzzWrite(path, bytes);
    {
        // Every typed getter is asked for three keys over the damaged file, then a string is set;
        // the block ends this store before a fresh one reads the file back.
        UserDefaults defaults(path);
        for (const QString& key :
             {QStringLiteral("a"), QStringLiteral("UserLoginStatus"), QStringLiteral("version")}) {
            (void)defaults.boolForKey(key);
            (void)defaults.integerForKey(key);
            (void)defaults.doubleForKey(key);
            (void)defaults.stringForKey(key);
            (void)defaults.dateForKey(key);
            (void)defaults.stringListForKey(key);
        }
        defaults.setString(QStringLiteral("fuzz"), QStringLiteral("kept"));
    }
    // Whatever the file held, the store writes a file it can read again.
    if (UserDefaults(path).stringForKey(QStringLiteral("fuzz")) != QStringLiteral("kept"))
        fuzz_support::fail("user defaults lost a value written after a damaged file", bytes);
}

void storesFuzzCache(const QString& folder, const QByteArray& bytes) {
    const QString key = QStringLiteral("k");
    // The entry's file name is the hex SHA-256 of the key's UTF-8 bytes, so the damaged bytes sit
    // under the name derived from key k.
    const QString entry =
        folder + QStringLiteral("/cache/") +
        QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
    // The cache folder is made first, or the write below would fail in a fresh scratch folder.
    QDir().mkpath(folder + QStringLiteral("/cache"));
    storesFuzzWrite(entry, bytes);
    KeyValueCache cache(folder + QStringLiteral("/cache"));
    (void)cache.get(key).toStringList();
    (void)cache.contains(key);
    // The set must succeed and the very next get must return the new value.
    if (!cache.set(key, QStringLiteral("kept")) || cache.get(key).toString() != QStringLiteral("kept"))
        fuzz_support::fail("a cache entry cannot be written over a damaged one", bytes);
}

void storesFuzzSettings(const QString& folder, const QByteArray& bytes) {
    const QString path = folder + QStringLiteral("/settings.json");
    storesFuzzWrite(path, bytes);
    // Settings is pointed at the file for the whole process; its getters are only read, with no
    // write-back check.
    Settings::setFile(path);
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("api.base"), QStringLiteral("timeout")}) {
        (void)Settings::string(key);
        (void)Settings::integer(key);
        (void)Settings::number(key);
        (void)Settings::boolean(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz_support::bytesOf(data, size);
    // All three loaders share the scratch folder, each under its own file name.
    const QString folder = fuzz_support::scratchFolder();
    storesFuzzDefaults(folder, bytes);
    storesFuzzCache(folder, bytes);
    storesFuzzSettings(folder, bytes);
    return 0;
}
