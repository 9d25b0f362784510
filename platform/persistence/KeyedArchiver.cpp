/*
 * Encodes a root value as a versioned JSON document and writes it atomically. archivedData does
 * the encoding; archiveRootObject writes its bytes, then makes DecodedFileCache forget the path so
 * the next read decodes the new file.
 */
#include "platform/persistence/KeyedArchiver.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/DecodedFileCache.h"

#include <QtCore/QJsonObject>

const char* const KeyedArchiver::kFormat = "zeph.keyed-archive";

QByteArray KeyedArchiver::archivedData(const ArchiveValue& root) {
    const auto json = archive_json::toJson(root);
    if (!json) return {};
    return archive_json::document(QString::fromLatin1(kFormat), kVersion,
                                  QJsonObject{{QStringLiteral("root"), *json}});
}

bool KeyedArchiver::archiveRootObject(const ArchiveValue& root, const QString& path) {
    const QByteArray data = archivedData(root);
    // An empty result counts as an encoding failure, and nothing is written, so the old file stays
    // as it was.
    if (data.isEmpty()) {
        qCWarning(logStore) << "archive not written, its value cannot be encoded:" << path;
        return false;
    }
    const bool written = atomic_file::write(path, data);
    DecodedFileCache::forget(path);
    return written;
}
