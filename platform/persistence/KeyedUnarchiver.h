#pragma once

#include "platform/persistence/ArchiveValue.h"

// Reads a file written by KeyedArchiver. A missing, unreadable, empty,
// truncated or corrupt file, or one of another format or a newer version,
// reads as nothing (logged, never thrown).
//
// The last few small files read are kept decoded: the account and other small
// stores are read many times a frame. A file whose inode, size and times are
// as before is not decoded again (nor read, once it has been still for a few
// seconds; until then its bytes are compared). A write through KeyedArchiver
// forgets its file's entry.
//   auto user = KeyedUnarchiver::unarchiveObjectWithFile(path).toObject<UserModel>();
//   auto list = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<XiliCacheModel>();
class KeyedUnarchiver {
public:
    static ArchiveValue unarchiveObjectWithFile(const QString& path);
    static ArchiveValue unarchiveObjectWithData(const QByteArray& data, const QString& what = {});
    // Drops what is kept of `path`, so the next read goes to the file.
    static void forgetFile(const QString& path);
};
