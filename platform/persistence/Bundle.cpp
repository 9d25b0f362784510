/*
 * Finds and reads what ships with the app. The resources folder comes from a setting, or from the
 * path fixed at build time when that setting is empty. Each name is checked before any path is
 * built. Files are read whole or parsed as JSON, and each failure comes back as an Error in the
 * "Bundle" domain with its own code. jsonResource builds on resourceData, which builds on
 * isValidResourceName and resourcePath.
 */
#include "platform/persistence/Bundle.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/Settings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

#ifndef ZEPH_SHORT_VERSION
#error "ZEPH_SHORT_VERSION must come from the build"
#endif
#ifndef ZEPH_RESOURCES_DIR
#error "ZEPH_RESOURCES_DIR must come from the build"
#endif
// sizeof a string literal counts its closing zero, so a size above 1 means the version has at
// least one character.
static_assert(sizeof(ZEPH_SHORT_VERSION) > 1, "the short version must not be empty");

QString Bundle::errorDomain() {
    return QStringLiteral("Bundle");
}

QString Bundle::shortVersion() {
    return QStringLiteral(ZEPH_SHORT_VERSION);
}

QString Bundle::resourcesDir() {
    // The setting is read on every call, so a changed value takes effect on the next lookup;
    // cleanPath also drops a trailing slash, so resourcePath's join yields exactly one separator.
    const QString configured = Settings::string(QStringLiteral("bundle.resources"));
    return QDir::cleanPath(configured.isEmpty() ? QStringLiteral(ZEPH_RESOURCES_DIR) : configured);
}

bool Bundle::isValidResourceName(const QString& name) {
    // A NUL would cut the path short at the system call, and a backslash could hide a ".." part on
    // a platform that treats it as a separator.
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    const auto parts = name.split(u'/');
    for (const QString& part : parts) {
        // For example, "a//b" and "a/" both give an empty part, and "a/../b" a ".." part, so all
        // are refused; "Pullwick.bundle/arrow.png" passes.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    }
    return true;
}

QString Bundle::resourcePath(const QString& name) {
    if (!isValidResourceName(name)) return {};
    return resourcesDir() + u'/' + name;
}

Result<QByteArray> Bundle::resourceData(const QString& name) {
    if (!isValidResourceName(name))
        return Error(errorDomain(), InvalidName, QStringLiteral("not a resource name: ") + name);
    // The name was checked just above, so this path is never null.
    const QString path = resourcePath(name);
    const QFileInfo info(path);
    // Existence is tested before file type so a missing resource (NotFound) is told apart from a
    // folder of that name (Unreadable).
    if (!info.exists()) return Error(errorDomain(), NotFound, QStringLiteral("no resource named ") + name);
    if (!info.isFile())
        return Error(errorDomain(), Unreadable, QStringLiteral("resource is not a file: ") + name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error(
            errorDomain(), Unreadable,
            QStringLiteral("cannot read resource ") + name + QStringLiteral(": ") + file.errorString());
    return file.readAll();
}

Result<QJsonValue> Bundle::jsonResource(const QString& name) {
    auto data = resourceData(name);
    // The error is passed on unchanged, keeping its code and message.
    if (!data) return data.error();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(*data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(logFoundation) << "resource is not JSON:" << name << parseError.errorString();
        return Error(errorDomain(), BadJson,
                     QStringLiteral("resource %1 is not JSON: %2 at offset %3")
                         .arg(name, parseError.errorString())
                         .arg(parseError.offset));
    }
    // A document that is not an array is returned as its object.
    if (doc.isArray()) return QJsonValue(doc.array());
    return QJsonValue(doc.object());
}
