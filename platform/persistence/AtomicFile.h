#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Whole-file writes that a crash cannot tear: the bytes go to a temporary file
// next to the target, are flushed to disk and then renamed over it, so a reader
// sees either the old file or the new one. Every store rewrites its files
// through here.
//
// What the device keeps (the sign-in key among it) is for its user alone:
// every file written here is owner-only (0600) and every folder made here
// owner-only (0700), whatever the process umask.
namespace atomic_file {

// Creates missing parent folders. Returns false (and logs the path, never the
// contents) when any step fails; the old file is then left as it was.
bool write(const QString& path, const QByteArray& bytes);

// Adds to the end of a file, made owner-only when new (as are its missing
// folders). False when the bytes could not all be written.
bool append(const QString& path, const QByteArray& bytes);

// Makes a folder and its missing parents, each owner-only. An existing folder
// inside the sandbox, and those above it up to the root, are made owner-only
// too (an older build may have left them open to all); one elsewhere keeps
// its mode. False when the folder is not there afterwards.
bool makeFolder(const QString& path);

// Makes a file that was created another way (a copy, a database) owner-only.
bool makePrivate(const QString& path);

// Reads a whole file; false when it is missing or unreadable.
bool read(const QString& path, QByteArray* bytes);

// Deletes a file, ignoring a missing one or an error.
void remove(const QString& path);

}  // namespace atomic_file
