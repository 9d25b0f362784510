#include "platform/persistence/KeyedUnarchiver.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveJson.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/KeyedArchiver.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// What a file looked like: every archive write renames a new file into place
// (a new inode), an edit in place changes the size or the change time.
struct ArchiveFileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const ArchiveFileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }

    // File times move in coarse ticks, so a file changed within the same tick
    // as a read (or given a freed inode again) can keep its stamp. Like git's
    // racily clean entries, a stamp is trusted alone only once the file had
    // been still for a while before it was last checked.
    bool isSettled() const {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const time_t latest = std::max(modified.tv_sec, changed.tv_sec);
        return now.tv_sec - latest > 2;
    }
};

std::optional<ArchiveFileStamp> archiveFileStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return ArchiveFileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct KeptArchive {
    QString path;
    ArchiveFileStamp stamp;
    QByteArray bytes;  // while the stamp is not yet settled: compared instead
    bool settled = false;
    ArchiveValue value;
};

// Small stores only: a large archive is read rarely and would sit in memory.
constexpr off_t kKeptArchiveMaxBytes = 64 * 1024;
constexpr size_t kKeptArchives = 16;

struct KeptArchives {
    std::mutex mutex;
    std::vector<KeptArchive> entries;  // most recently used last

    std::vector<KeptArchive>::iterator find(const QString& path) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const KeptArchive& e) { return e.path == path; });
    }
};

KeptArchives& keptArchives() {
    static auto* kept = new KeptArchives;  // never destroyed: read until exit
    return *kept;
}

}  // namespace

ArchiveValue KeyedUnarchiver::unarchiveObjectWithFile(const QString& path) {
    const std::optional<ArchiveFileStamp> stamp = archiveFileStamp(path);
    KeptArchives& kept = keptArchives();
    std::optional<KeptArchive> unsettled;
    if (stamp) {
        std::lock_guard lock(kept.mutex);
        auto it = kept.find(path);
        if (it != kept.entries.end() && it->stamp == *stamp) {
            std::rotate(it, it + 1, kept.entries.end());
            if (kept.entries.back().settled) return kept.entries.back().value;
            unsettled = kept.entries.back();
        }
    }
    QByteArray data;
    if (!atomic_file::read(path, &data)) {
        // A store that was never written is the ordinary case, not a fault.
        if (QFileInfo::exists(path)) qCWarning(logStore) << "archive cannot be read:" << path;
        return {};
    }
    const bool unchanged = unsettled && unsettled->bytes == data;
    ArchiveValue value = unchanged ? unsettled->value : unarchiveObjectWithData(data, path);
    // Kept only when the file still looks as it did before the read, so a
    // write that raced the read is not remembered under the older stamp.
    const std::optional<ArchiveFileStamp> after = archiveFileStamp(path);
    std::lock_guard lock(kept.mutex);
    if (auto it = kept.find(path); it != kept.entries.end()) kept.entries.erase(it);
    if (stamp && after == stamp && stamp->size <= kKeptArchiveMaxBytes) {
        if (kept.entries.size() >= kKeptArchives) kept.entries.erase(kept.entries.begin());
        // Settled only when the bytes were seen equal after the file was still.
        const bool settled = unchanged && stamp->isSettled();
        kept.entries.push_back(KeptArchive{path, *stamp, settled ? QByteArray() : data, settled, value});
    }
    return value;
}

void KeyedUnarchiver::forgetFile(const QString& path) {
    KeptArchives& kept = keptArchives();
    std::lock_guard lock(kept.mutex);
    std::erase_if(kept.entries, [&](const KeptArchive& e) { return e.path == path; });
}

ArchiveValue KeyedUnarchiver::unarchiveObjectWithData(const QByteArray& data, const QString& what) {
    const QString name = what.isEmpty() ? QStringLiteral("archive") : QStringLiteral("archive ") + what;
    const auto body = archive_json::readDocument(data, QString::fromLatin1(KeyedArchiver::kFormat),
                                                 KeyedArchiver::kVersion, name);
    if (!body) return {};
    const auto root = archive_json::fromJson(body->value(QStringLiteral("root")));
    if (!root) {
        qCWarning(logStore) << name << "holds a malformed value";
        return {};
    }
    return *root;
}
