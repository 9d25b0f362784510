#pragma once
#include <QtCore/QStringList>

// The operations a class offers by name: a fixed table it declares, so that
// asking by name never turns outside text into a call.
class SelectorTable {
public:
    virtual ~SelectorTable() = default;
    virtual QStringList selectorNames() const = 0;
};
