#pragma once

#include <QtCore/QString>

// This installation's identifier: a UUID made on first use and kept in the
// sandbox's private folder, outside caches, so clearing caches keeps it. The
// same string on every call and across launches; safe from any thread.
class DeviceIdentifier {
public:
    // Upper-case UUID with hyphens, e.g. "1B4E28BA-2FA1-11D2-883F-0016D3CCA427".
    static QString value();

    // Forgets the copy held in memory, as a new launch would. For tests.
    static void forgetCachedValue();
};
