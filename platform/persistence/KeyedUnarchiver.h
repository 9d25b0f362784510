#pragma once

#include "platform/persistence/ArchiveValue.h"

// Reads a file written by KeyedArchiver. A missing, unreadable, empty,
// truncated or corrupt file, or one of another format or a newer version,
// reads as nothing (logged, never thrown). A file read again unchanged is
// not decoded again (DecodedFileCache).
//   auto user = KeyedUnarchiver::unarchiveObjectWithFile(path).toObject<UserModel>();
//   auto list = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<XiliCacheModel>();
class KeyedUnarchiver {
public:
    static ArchiveValue unarchiveObjectWithFile(const QString& path);
    static ArchiveValue unarchiveObjectWithData(const QByteArray& data, const QString& what = {});
};
