#pragma once

#include <QtCore/QString>

#include <sys/types.h>
#include <time.h>

#include <optional>

// What a regular file looks like on disk, from one stat: a file replaced by a
// rename has a new inode, an edit in place a new size or change time. Two
// equal stamps mean the same bytes unless the file changed within one tick of
// the file system's clock (see isSettled()).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    // Null when `path` is not a regular file; `missing` tells whether nothing is there.
    static std::optional<FileStamp> of(const QString& path, bool* missing = nullptr);

    bool operator==(const FileStamp& o) const;

    // Still for long enough that any later change gets other times.
    bool isSettled() const;
};
