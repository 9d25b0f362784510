/*
 * Turns a database name into a file in the documents folder and opens a new connection to that
 * file on each call.
 */
#include "shell/stores/SqliteInterface.h"

#include "platform/persistence/Sandbox.h"
#include "platform/persistence/SqliteDatabase.h"

QString SqliteInterface::filePathWithDBName(const QString& name) {
    // The name is used as given, so "roles" becomes "<documents>/roles.sqlite".
    return Sandbox::documentsDir() + QStringLiteral("/%1.sqlite").arg(name);
}

Result<SqliteDatabase> SqliteInterface::connectDBWithName(const QString& name) {
    return SqliteDatabase::open(filePathWithDBName(name));
}
