/*
 * Keeps small byte values per item name, one file each in the sandbox's private folder. A single
 * process-wide mutex serializes every read, write and removal. Each name is hashed into a file
 * name, atomic_file does the reading and writing, and permissions are narrowed after each write
 * that succeeds.
 */
#include "platform/persistence/KeyedItemStore.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <mutex>

namespace {

std::mutex& keyedItemMutex() {
    static std::mutex m;
    return m;
}

// A hash keeps any item name from becoming a path.
QString keyedItemPath(const QString& item) {
    // The SHA-256 hex digest is always 64 characters from 0-9 and a-f, so slashes or ".." in an
    // item name can never leave the folder.
    const QByteArray digest = QCryptographicHash::hash(item.toUtf8(), QCryptographicHash::Sha256).toHex();
    return KeyedItemStore::folder() + QLatin1Char('/') + QString::fromLatin1(digest);
}

}  // namespace

QString KeyedItemStore::folder() {
    return Sandbox::privateDir() + QStringLiteral("/KeyedItems");
}

QByteArray KeyedItemStore::value(const QString& item) {
    std::lock_guard lock(keyedItemMutex());
    QByteArray bytes;
    if (!atomic_file::read(keyedItemPath(item), &bytes)) return {};
    // Present but empty stays told apart from missing.
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

bool KeyedItemStore::setValue(const QString& item, const QByteArray& value) {
    std::lock_guard lock(keyedItemMutex());
    const QString path = keyedItemPath(item);
    if (!atomic_file::write(path, value)) {
        qCWarning(logStore) << "keyed item not stored:" << item;
        return false;
    }
    // These run only after a successful write, so the folder and the file end up owner-only
    // whatever mode the write left them with.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void KeyedItemStore::remove(const QString& item) {
    std::lock_guard lock(keyedItemMutex());
    atomic_file::remove(keyedItemPath(item));
}
