#include "platform/persistence/DecodedFileCache.h"

#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/FileStamp.h"

#include <QtCore/QFile>

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <vector>

namespace {

struct DecodedFile {
    QString path;
    std::type_index type;
    FileStamp stamp;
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
    const std::optional<FileStamp> stamp = FileStamp::of(path, &missing);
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
        result = FileStamp::of(path) ? Outcome::unreadable : Outcome::missing;
        return nullptr;
    }
    result = Outcome::read;
    const bool unchanged = unsettled && unsettled->bytes == bytes;
    std::shared_ptr<const void> value = unchanged ? unsettled->value : decode(bytes);
    // Kept only when the file still looks as it did before the read, so a
    // write that raced the read is not remembered under the older stamp.
    const std::optional<FileStamp> after = FileStamp::of(path);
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
