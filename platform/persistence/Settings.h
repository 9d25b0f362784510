#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// Typed configuration: a JSON object read from the file named by setFile() (the
// app's --settings option) or $ZEPH_SETTINGS, with environment overrides
// ZEPH_SET_<KEY> where KEY is the setting's name upper-cased with '.' as '_'
// ("api.baseUrl" -> ZEPH_SET_API_BASEURL). Unknown keys are ignored; each
// caller names its own default. Values are never logged: some are secrets.
class Settings {
public:
    static QString string(const QString& key, const QString& fallback = {});
    static qint64 integer(const QString& key, qint64 fallback = 0);
    static double number(const QString& key, double fallback = 0);
    static bool boolean(const QString& key, bool fallback = false);

    static void setFile(const QString& path);
    // For tests and command-line options: wins over the file and the environment.
    static void set(const QString& key, const QVariant& value);
    // Drops values set with set() and reads the file again.
    static void reset();

private:
    static QVariant raw(const QString& key);
};
