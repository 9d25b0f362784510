#pragma once

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonArray>
#include <QtCore/QString>
#include <gtest/gtest.h>

// A JSON fixture under tests/fixtures/, e.g. fixtureJson("api/role.json").
// Fails the calling test (and gives null) when the file is missing or broken.
inline QJsonValue fixtureJson(const QString& relativePath) {
    QFile file(QStringLiteral(ZEPH_FIXTURES_DIR "/") + relativePath);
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
