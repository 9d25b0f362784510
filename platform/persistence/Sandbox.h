#pragma once

#include <QtCore/QString>

// The one folder that holds everything the app keeps on the device. Chosen by
// setRoot() (the app's --sandbox option), else $ZEPH_SANDBOX, else the app's
// XDG data folder. Sub-folders are created on first use.
class Sandbox {
public:
    static QString root();
    static void setRoot(const QString& path);

    static QString documentsDir();
    static QString cachesDir();
    static QString preferencesDir();
    // Outside caches: clearing caches keeps what lives here (the device id).
    static QString privateDir();

    static QString documentPath(const QString& fileName);
    static QString cachePath(const QString& fileName);
};
