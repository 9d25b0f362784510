#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Whole-file writes that a crash cannot tear: the bytes go to a temporary file
// next to the target, are flushed to disk and then renamed over it, so a reader
// sees either the old file or the new one. Every store rewrites its files
// through here.
namespace atomic_file {

// Creates missing parent folders. Returns false (and logs the path, never the
// contents) when any step fails; the old file is then left as it was.
bool write(const QString& path, const QByteArray& bytes);

// Reads a whole file; false when it is missing or unreadable.
bool read(const QString& path, QByteArray* bytes);

// Deletes a file, ignoring a missing one or an error.
void remove(const QString& path);

}  // namespace atomic_file
