#pragma once

#include "platform/foundation/DateFormatter.h"

// Factories of date formatters. Each call makes a new formatter of the
// device's calendar, zone and locale.
namespace DateFormatterCategory {

// A formatter of `format`, e.g. "yyyy-MM-dd HH:mm:ss" for server times.
DateFormatter dateFormatterWithFormat(const QString& format);

}  // namespace DateFormatterCategory
