/*
 * Gives this installation's identifier from a process-wide copy, tagged with the file path it was
 * read from, so a changed private folder makes the next call read that folder's file. On a miss,
 * value() parses the stored UUID, or makes and writes a new one when the file is absent or not a
 * UUID. forgetCachedValue empties the copy so the next call goes back to disk. One mutex guards
 * both.
 */
#include "platform/persistence/DeviceIdentifier.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <mutex>

namespace {

struct IdentifierState {
    std::mutex mutex;
    QString path;  // the file the value below came from
    QString value;
};

IdentifierState& identifierState() {
    static IdentifierState s;
    return s;
}

// Trimming drops a trailing newline; any form QUuid accepts comes back upper-case without braces,
// and an unparsable text gives an empty string so the caller makes a new identifier.
QString normalized(const QByteArray& text) {
    const QUuid uuid = QUuid::fromString(QString::fromLatin1(text.trimmed()));
    return uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace

QString DeviceIdentifier::value() {
    const QString path = Sandbox::privateDir() + QStringLiteral("/DeviceIdentifier");
    auto& s = identifierState();
    std::lock_guard lock(s.mutex);
    // The path must match as well: the same copy is not reused for another sandbox.
    if (s.path == path && !s.value.isEmpty()) return s.value;

    QByteArray stored;
    QString id;
    if (atomic_file::read(path, &stored)) {
        id = normalized(stored);
        if (id.isEmpty()) qCWarning(logStore) << "device identifier file is unreadable; making a new one";
    }
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        // Still used for this launch when the write fails; the next launch retries.
        if (!atomic_file::write(path, id.toLatin1())) qCWarning(logStore) << "device identifier not stored";
    }
    s.path = path;
    s.value = id;
    return id;
}

void DeviceIdentifier::forgetCachedValue() {
    auto& s = identifierState();
    std::lock_guard lock(s.mutex);
    s.path.clear();
    s.value.clear();
}
