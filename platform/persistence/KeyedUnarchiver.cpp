/*
 * Reads archives written by KeyedArchiver. unarchiveObjectWithFile goes through DecodedFileCache,
 * which calls unarchiveObjectWithData to decode the bytes. Every failure comes back as an empty
 * ArchiveValue.
 */
#include "platform/persistence/KeyedUnarchiver.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/DecodedFileCache.h"
#include "platform/persistence/KeyedArchiver.h"

#include <QtCore/QJsonObject>

ArchiveValue KeyedUnarchiver::unarchiveObjectWithFile(const QString& path) {
    DecodedFileCache::Outcome outcome;
    const auto value = DecodedFileCache::read<ArchiveValue>(
        path,
        [&path](const QByteArray& data) -> std::optional<ArchiveValue> {
            // The path is passed as the name, so decode messages say which file failed.
            return unarchiveObjectWithData(data, path);
        },
        &outcome);
    // A store that was never written is the ordinary case, not a fault.
    if (outcome == DecodedFileCache::Outcome::unreadable)
        qCWarning(logStore) << "archive cannot be read:" << path;
    return value ? *value : ArchiveValue();
}

ArchiveValue KeyedUnarchiver::unarchiveObjectWithData(const QByteArray& data, const QString& what) {
    // Names the source in log messages: what "/a/b" gives "archive /a/b", and an empty what gives
    // just "archive".
    const QString name = what.isEmpty() ? QStringLiteral("archive") : QStringLiteral("archive ") + what;
    const auto body = archive_json::readDocument(data, QString::fromLatin1(KeyedArchiver::kFormat),
                                                 KeyedArchiver::kVersion, name);
    // No body means readDocument rejected the bytes, checked against the archiver's format,
    // version and this name; the caller then gets an empty value.
    if (!body) return {};
    const auto root = archive_json::fromJson(body->value(QStringLiteral("root")));
    if (!root) {
        qCWarning(logStore) << name << "holds a malformed value";
        return {};
    }
    return *root;
}
