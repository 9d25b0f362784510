#include "platform/persistence/DecodedFileCache.h"

#include "platform/persistence/AtomicFile.h"

#include <QtCore/QFile>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <typeindex>
#include <vector>

namespace {

// What a file looked like: every atomic write renames a new file into place
// (a new inode), an edit in place changes the size or the change time.
struct DecodedFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const DecodedFileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }

    // Still for long enough that any later change gets other times.
    bool isSettled() const {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec - std::max(modified.tv_sec, changed.tv_sec) > 2;
    }
};

// Null with `missing` set when there is no such file.
std::optional<DecodedFileStamp> decodedFileStamp(const QString& path, bool* missing = nullptr) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return DecodedFileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct DecodedFile {
    QString path;
    std::type_index type;
    DecodedFileStamp stamp;
    QByteArray bytes;  // while the stamp is not settled: compared instead
    bool settled = false;
    std::shared_ptr<const void> value;
};

// Small files only: a large one is read rarely and would sit in memory.
constexpr off_t kDecodedFileMaxBytes = 256 * 1024;
constexpr size_t kDecodedFiles = 32;

struct DecodedFiles {
    std::mutex mutex;
    std::vector<DecodedFile> entries;  // most recently used last

    std::vector<DecodedFile>::iterator find(const QString& path) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const DecodedFile& e) { return e.path == path; });
    }
};

DecodedFiles& decodedFiles() {
    static auto* files = new DecodedFiles;  // never destroyed: read until exit
    return *files;
}

}  // namespace

std::shared_ptr<const void> DecodedFileCache::readErased(
    const QString& path, const std::type_info& type,
    const std::function<std::shared_ptr<const void>(const QByteArray&)>& decode, Outcome* outcome) {
    Outcome ignored;
    Outcome& result = outcome ? *outcome : ignored;
    bool missing = false;
    const std::optional<DecodedFileStamp> stamp = decodedFileStamp(path, &missing);
    if (missing) {
        result = Outcome::missing;
        return nullptr;
    }
    DecodedFiles& files = decodedFiles();
    std::optional<DecodedFile> unsettled;
    if (stamp) {
        std::lock_guard lock(files.mutex);
        auto it = files.find(path);
        if (it != files.entries.end() && it->stamp == *stamp && it->type == std::type_index(type)) {
            std::rotate(it, it + 1, files.entries.end());
            if (files.entries.back().settled) {
                result = Outcome::read;
                return files.entries.back().value;
            }
            unsettled = files.entries.back();
        }
    }
    QByteArray bytes;
    if (!atomic_file::read(path, &bytes)) {
        result = decodedFileStamp(path) ? Outcome::unreadable : Outcome::missing;
        return nullptr;
    }
    result = Outcome::read;
    const bool unchanged = unsettled && unsettled->bytes == bytes;
    std::shared_ptr<const void> value = unchanged ? unsettled->value : decode(bytes);
    // Kept only when the file still looks as it did before the read, so a
    // write that raced the read is not remembered under the older stamp.
    const std::optional<DecodedFileStamp> after = decodedFileStamp(path);
    std::lock_guard lock(files.mutex);
    if (auto it = files.find(path); it != files.entries.end()) files.entries.erase(it);
    if (value && stamp && after == stamp && stamp->size <= kDecodedFileMaxBytes) {
        if (files.entries.size() >= kDecodedFiles) files.entries.erase(files.entries.begin());
        // Settled only once the bytes were seen unchanged after the file was still.
        const bool settled = unchanged && stamp->isSettled();
        files.entries.push_back(
            DecodedFile{path, std::type_index(type), *stamp, settled ? QByteArray() : bytes, settled, value});
    }
    return value;
}

void DecodedFileCache::forget(const QString& path) {
    DecodedFiles& files = decodedFiles();
    std::lock_guard lock(files.mutex);
    if (auto it = files.find(path); it != files.entries.end()) files.entries.erase(it);
}
