#include "platform/persistence/Sandbox.h"

#include "platform/persistence/AtomicFile.h"

#include <QtCore/QDir>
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
// Folders an older build made open to all are closed too (makeFolder does it
// inside the sandbox).
QString ensured(const QString& path) {
    static std::mutex mutex;
    static QSet<QString> made;
    {
        std::lock_guard lock(mutex);
        if (made.contains(path)) return path;
    }
    if (atomic_file::makeFolder(path)) {
        std::lock_guard lock(mutex);
        made.insert(path);
    }
    return path;
}

QString ensuredInRoot(const QString& relative) {
    return ensured(Sandbox::root() + relative);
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
    return ensuredInRoot(QStringLiteral("/Documents"));
}
QString Sandbox::cachesDir() {
    return ensuredInRoot(QStringLiteral("/Library/Caches"));
}
QString Sandbox::preferencesDir() {
    return ensuredInRoot(QStringLiteral("/Library/Preferences"));
}
QString Sandbox::privateDir() {
    return ensuredInRoot(QStringLiteral("/Library/Private"));
}

QString Sandbox::documentPath(const QString& fileName) {
    return documentsDir() + QLatin1Char('/') + fileName;
}
QString Sandbox::cachePath(const QString& fileName) {
    return cachesDir() + QLatin1Char('/') + fileName;
}
