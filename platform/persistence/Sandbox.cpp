#include "platform/persistence/Sandbox.h"

#include "platform/persistence/AtomicFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <mutex>

namespace {

std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}

QString& rootOverride() {
    static QString r;
    return r;
}

// Made on the first ask for each root: the folders are asked for many times a
// frame, and the app removes none of them (atomic file writes make their
// folder again should one be removed from outside). Owner-only, the root
// included: the device's data (the sign-in key among it) is its user's alone.
// Folders an older build made open to all are closed here too.
QString ensured(const QString& root, const QString& path) {
    static std::mutex mutex;
    static QSet<QString> made;
    {
        std::lock_guard lock(mutex);
        if (made.contains(path)) return path;
    }
    if (atomic_file::makeFolder(path)) {
        constexpr auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        for (QString at = path; at.startsWith(root); at = QFileInfo(at).path()) {
            QFile::setPermissions(at, owner);
            if (at.size() <= root.size()) break;
        }
        std::lock_guard lock(mutex);
        made.insert(path);
    }
    return path;
}

QString ensured(const QString& relative) {
    const QString top = Sandbox::root();
    return ensured(top, top + relative);
}

}  // namespace

QString Sandbox::root() {
    std::lock_guard lock(rootMutex());
    if (!rootOverride().isEmpty()) return rootOverride();
    const QString env = qEnvironmentVariable("ZEPH_SANDBOX");
    if (!env.isEmpty()) return env;
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/zephyrine");
}

void Sandbox::setRoot(const QString& path) {
    std::lock_guard lock(rootMutex());
    rootOverride() = path;
}

QString Sandbox::documentsDir() {
    return ensured(QStringLiteral("/Documents"));
}
QString Sandbox::cachesDir() {
    return ensured(QStringLiteral("/Library/Caches"));
}
QString Sandbox::preferencesDir() {
    return ensured(QStringLiteral("/Library/Preferences"));
}
QString Sandbox::privateDir() {
    return ensured(QStringLiteral("/Library/Private"));
}

QString Sandbox::documentPath(const QString& fileName) {
    return documentsDir() + QLatin1Char('/') + fileName;
}
QString Sandbox::cachePath(const QString& fileName) {
    return cachesDir() + QLatin1Char('/') + fileName;
}
