/*
 * Takes one stat of a regular file and compares two such stamps field by field, nanoseconds
 * included; isSettled measures the later of the two file times against the wall clock.
 */
#include "platform/persistence/FileStamp.h"

#include <QtCore/QFile>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

std::optional<FileStamp> FileStamp::of(const QString& path, bool* missing) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // errno is read right after the failed stat; ENOTDIR covers a parent that is a file, while
        // an error such as a denied permission leaves missing false.
        if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
        return std::nullopt;
    }
    if (missing) *missing = false;
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool FileStamp::operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
}

bool FileStamp::isSettled() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds only: with times at 100.9, a clock at 103.0 gives 3 > 2 (settled), at 102.9
    // gives 2 (not yet).
    return now.tv_sec - std::max(modified.tv_sec, changed.tv_sec) > 2;
}
