#pragma once

#include "platform/persistence/ArchiveValue.h"

// Writes one root value per file (see KeyedUnarchiver for reading). The file
// is replaced whole and atomically: a crash leaves the old file intact.
//   KeyedArchiver::archiveRootObject(user, Sandbox::documentPath("account.data"));
//   KeyedArchiver::archiveRootObject(ArchiveValue(), path);   // "nothing": reads back as nothing
class KeyedArchiver {
public:
    static constexpr int kVersion = 1;
    static const char* const kFormat;

    // False (logged) when the value cannot be encoded or the file not written.
    static bool archiveRootObject(const ArchiveValue& root, const QString& path);
    // The file's bytes, or an empty array when the value cannot be encoded.
    static QByteArray archivedData(const ArchiveValue& root);
};
