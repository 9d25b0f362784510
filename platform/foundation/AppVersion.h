#pragma once

#include <QtCore/QString>

// The app's short version ("1.6.3"), fixed at build time. Libraries outside
// platform/ read it here: the build defines it for platform sources only.
class AppVersion {
public:
    static QString shortVersion();
};
