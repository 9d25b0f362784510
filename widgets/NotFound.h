#pragma once

#include <QtCore/QtGlobal>

#include <limits>

// The index that answers "not there" for lookups by position (the largest
// signed 64-bit value, so it never equals a real index).
inline constexpr qint64 NSNotFound = std::numeric_limits<qint64>::max();
