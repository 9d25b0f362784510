#include "widgets/helpers/StringFile.h"

#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace StringFile {

QString documentFolder() {
    return Sandbox::documentsDir();
}

QString cachesFolder() {
    return Sandbox::cachesDir();
}

QString createSubFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return QString();
    const QString base = QDir::cleanPath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    const QString cleaned = QDir::cleanPath(path);
    const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
    if (cleaned != base && !cleaned.startsWith(prefix)) return QString();
    if (QFileInfo(path).isDir()) return path;
    // Owner-only, as every folder the app makes: part by part along the name
    // as given, so that "a/../b" leaves "a" there for the path to pass through.
    QString at = folder;
    bool made = atomic_file::makeFolder(at);
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!made) break;
        at += QLatin1Char('/') + part;
        made = atomic_file::makeFolder(at);
    }
    return path;
}

}  // namespace StringFile
