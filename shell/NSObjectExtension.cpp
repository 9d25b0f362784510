/*
 * Prints an object's address and checks an object's declared selector-name table for a named
 * operation, without calling it.
 */
#include "shell/NSObjectExtension.h"

#include "shell/SelectorTable.h"

QString NSObjectExtension::address(const void* object) {
    return QString::asprintf("%p", object);
}

bool NSObjectExtension::callSelectorWithSelString(const SelectorTable* object, const QString& selString,
                                                  const std::shared_ptr<void>&) {
    // A null object or empty name answers false.
    if (!object || selString.isEmpty()) return false;
    return object->selectorNames().contains(selString);
}
