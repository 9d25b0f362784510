#pragma once

#include "platform/persistence/ArchiveValue.h"

#include <QtCore/QJsonValue>
#include <optional>

// The JSON form of archive values, shared by every store that keeps them.
// Strings, bools, nothing and arrays are plain JSON; the other kinds are
// one-key objects: {"$int": n}, {"$double": n}, {"$float": n}, {"$date": ms},
// {"$bytes": base64}, {"$map": {...}} and {"$class": name, "$fields": {...}}.
// Integers beyond 2^53 are written as decimal strings so they stay exact.
namespace archive_json {

// Fails (logged) when the value holds a record whose class is not registered.
std::optional<QJsonValue> toJson(const ArchiveValue& value);
// Fails on anything this writer would not have produced. Record class names
// are not checked here: an unknown class is dropped when it is read as an object.
std::optional<ArchiveValue> fromJson(const QJsonValue& json);

// A whole file: a JSON object {"format": format, "version": n, ...body}.
QByteArray document(const QString& format, int version, const QJsonObject& body);
// The body of a file of this format and a version up to `maxVersion`; nothing
// (logged with `what`) when the bytes are empty, not JSON, of another format,
// or of an unknown or newer version.
std::optional<QJsonObject> readDocument(const QByteArray& bytes, const QString& format, int maxVersion,
                                        const QString& what);

}  // namespace archive_json
