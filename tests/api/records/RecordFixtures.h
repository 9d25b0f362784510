#pragma once

#include "platform/persistence/ArchiveWriter.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include "tests/support/Fixtures.h"

// A JSON fixture under tests/fixtures/, e.g. fixtureJson("api/role.json").
// Fails the calling test (and gives null) when the file is missing or broken.
inline QJsonValue fixtureJson(const QString& relativePath) {
    QFile file(fixturePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relativePath.toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        ADD_FAILURE() << "broken fixture " << relativePath.toStdString() << ": "
                      << error.errorString().toStdString();
        return {};
    }
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

inline QJsonObject jsonObject(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The keyed fields a record writes.
inline QMap<QString, ArchiveValue> archiveFields(const Archivable& record) {
    ArchiveWriter writer;
    record.encode(writer);
    return writer.fields();
}

// The record written to archive bytes and read back (null when that fails).
template <class T>
std::shared_ptr<T> archiveRoundTrip(const Archivable& record) {
    const QByteArray data = KeyedArchiver::archivedData(ArchiveValue(record));
    if (data.isEmpty()) {
        ADD_FAILURE() << "record could not be archived";
        return nullptr;
    }
    return KeyedUnarchiver::unarchiveObjectWithData(data).toObject<T>();
}

// A record of class `className` read from an archive entry holding `fields`.
template <class T>
std::shared_ptr<T> fromArchiveFields(const char* className, const QMap<QString, ArchiveValue>& fields = {}) {
    return ArchiveValue::record(QString::fromLatin1(className), fields).toObject<T>();
}
