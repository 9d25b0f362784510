#pragma once
#include <QtCore/QString>

#include <memory>

class SelectorTable;

// Small questions any object can be asked.
class NSObjectExtension {
public:
    // The address as "%p" prints it.
    static QString address(const void* object);
    // Whether the object offers an operation of that name (from the table its
    // class declares). Calls nothing; the parameter is not used.
    static bool callSelectorWithSelString(const SelectorTable* object, const QString& selString,
                                          const std::shared_ptr<void>& paramObj = nullptr);
};
