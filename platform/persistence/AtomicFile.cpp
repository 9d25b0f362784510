#include "platform/persistence/AtomicFile.h"

#include "platform/foundation/Log.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace atomic_file {

bool write(const QString& path, const QByteArray& bytes) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir)) {
        qCWarning(logStore) << "cannot create folder for" << path;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(logStore) << "cannot open for writing:" << path << file.errorString();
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
