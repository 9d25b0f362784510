#pragma once

#include "api/records/Number.h"
#include "platform/persistence/ArchiveValue.h"

// Boxed server numbers in keyed archives: absent stays absent, integers and
// reals keep their kind.
namespace archive_number {

inline ArchiveValue toArchive(const Number& n) {
    if (n.isNull()) return {};
    if (n.isInteger()) return ArchiveValue::integer(n.toInt64());
    return ArchiveValue(n.toDouble());
}

inline Number fromArchive(const ArchiveValue& v) {
    switch (v.kind()) {
        case ArchiveValue::Kind::Integer:
        case ArchiveValue::Kind::Bool:
            return Number(v.toInt64());
        case ArchiveValue::Kind::Double:
        case ArchiveValue::Kind::Float:
            return Number(v.toDouble());
        default:
            return {};
    }
}

}  // namespace archive_number
