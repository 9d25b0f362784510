/*
 * Registers the archive test record types by name once per process: the lambda that initialises a
 * function-local static runs on the first call only, so later calls do nothing.
 */
#include "tests/platform/persistence/ArchiveTestRecords.h"

void registerArchiveTestRecords() {
    static const bool once = [] {
        registerType<ArcProperty, ArcProperty>("ArcProperty", "ArcProperty");
        registerType<ArcRoleType, ArcRoleType>("ArcRoleType", "ArcRoleType");
        registerType<ArcCategory, ArcCategory>("ArcCategory", "ArcCategory");
        registerType<ArcQuestion, ArcQuestion>("ArcQuestion", "ArcQuestion");
        registerType<ArcDynamic, ArcQuestion>("ArcDynamic", "ArcQuestion");
        registerType<ArcEverything, ArcEverything>("ArcEverything", "ArcEverything");
        return true;
    }();
    (void)once;
}
