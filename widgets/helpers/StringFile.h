#pragma once

#include <QtCore/QString>

// The app's documents and caches folders, and sub-folders made on demand.
namespace StringFile {

QString documentFolder();
QString cachesFolder();

// "folder/name", made (with the folders above it, each owner-only) when no
// directory is there yet; a failure to make it is not reported, the path
// comes back all the same. The name is outside text: one that would climb out of `folder`
// ("..", "a/../../b") or an empty folder gives a null path and makes nothing.
QString createSubFolder(const QString& folder, const QString& name);

}  // namespace StringFile
