#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Small secrets and ids kept per item name (the keychain's role): each item
// is its own file, named by a hash of the name, in the sandbox's private
// folder beside the device identifier, readable by the owner only. Clearing
// caches keeps them. Safe from any thread; values are never logged.
class KeyedItemStore {
public:
    // The item's bytes; a null array when it is missing or unreadable.
    static QByteArray value(const QString& item);
    // Replaces the item; an empty value is kept as empty. False (logged, by
    // name only) when it could not be written; the old value then stays.
    static bool setValue(const QString& item, const QByteArray& value);
    static void remove(const QString& item);

    // The folder that holds the items.
    static QString folder();
};
