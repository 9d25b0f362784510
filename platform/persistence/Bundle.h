#pragma once

#include "platform/foundation/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

// What ships with the app: its short version string and its read-only resources
// folder. The folder is the setting "bundle.resources" (environment
// ZEPH_SET_BUNDLE_RESOURCES) when set, else the one fixed at build time.
//
// Resources are named by a path relative to that folder ("DefaultRole.json",
// "Pullwick.bundle/arrow.png"). A name can never leave the folder: empty names,
// absolute paths, "." and ".." parts, empty parts and backslashes are refused.
class Bundle {
public:
    enum ErrorCode : qint64 { InvalidName = 1, NotFound = 2, Unreadable = 3, BadJson = 4 };

    static QString errorDomain();

    // The version the server and the settings screen see, e.g. "1.6.3".
    static QString shortVersion();
    static QString resourcesDir();

    static bool isValidResourceName(const QString& name);
    // The file's path for a valid name (whether or not it exists); null otherwise.
    static QString resourcePath(const QString& name);
    static Result<QByteArray> resourceData(const QString& name);
    // A JSON data file: its top-level array or object.
    static Result<QJsonValue> jsonResource(const QString& name);
};
