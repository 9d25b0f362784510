#include "platform/persistence/AtomicFile.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

namespace atomic_file {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Folders an older build left open to all are closed when next used: the
// folder and those above it up to the sandbox root. A folder outside the
// sandbox (a photo folder of the user's choosing) keeps its mode.
void closeInsideSandbox(const QString& clean) {
    const QString root = absoluteClean(Sandbox::root());
    if (root.isEmpty() || root == QLatin1String("/")) return;
    const QString inside = root + QLatin1Char('/');
    for (QString at = clean; at == root || at.startsWith(inside); at = QFileInfo(at).path()) {
        QFile::setPermissions(at, kOwnerFolder);
        if (at == root) break;
    }
}

}  // namespace

bool makeFolder(const QString& path) {
    const QString clean = absoluteClean(path);
    if (!QFileInfo(clean).isDir()) {
        // Each missing folder from the top down, set exactly after it is made
        // (mkdir's mode is cut by the umask; chmod's is not).
        QStringList missing;
        for (QString at = clean; !QFileInfo::exists(at) && at != QFileInfo(at).path();
             at = QFileInfo(at).path())
            missing.prepend(at);
        for (const QString& folder : missing) {
            if (!QDir().mkdir(folder, kOwnerFolder) && !QFileInfo(folder).isDir()) return false;
            QFile::setPermissions(folder, kOwnerFolder);
        }
    }
    if (!QFileInfo(clean).isDir()) return false;
    closeInsideSandbox(clean);
    return true;
}

bool makePrivate(const QString& path) {
    return QFile::setPermissions(path, kOwnerFile);
}

bool append(const QString& path, const QByteArray& bytes) {
    if (!makeFolder(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerFile)) return false;
    // A file made by an older build keeps no wider mode either.
    file.setPermissions(kOwnerFile);
    return file.write(bytes) == bytes.size() && file.flush();
}

bool write(const QString& path, const QByteArray& bytes) {
    if (!makeFolder(QFileInfo(path).absolutePath())) {
        qCWarning(logStore) << "cannot create folder for" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(logStore) << "cannot open for writing:" << path << file.errorString();
        return false;
    }
    // On the temporary file, before the rename: the target is never readable
    // by others, not even for a moment.
    if (!file.setPermissions(kOwnerFile)) {
        qCWarning(logStore) << "cannot make private:" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    // A disk that fills up part way shows only as a short flush (Qt reports no
    // error for it and would commit the truncated file), so check the size.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        qCWarning(logStore) << "write failed:" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(logStore) << "commit failed:" << path << file.errorString();
        return false;
    }
    return true;
}

bool read(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(logStore) << "read failed:" << path << file.errorString();
        return false;
    }
    return true;
}

void remove(const QString& path) {
    QFile::remove(path);
}

}  // namespace atomic_file
