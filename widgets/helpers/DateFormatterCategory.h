#pragma once

#include "platform/foundation/DateFormatter.h"

// Factories of date formatters. Each call makes a new formatter of the
// device's calendar, zone and locale.
namespace DateFormatterCategory {

// A formatter with no pattern yet (it formats as "").
DateFormatter dateFormatter();
// A formatter of `format`, e.g. "yyyy-MM-dd HH:mm:ss" for server times.
DateFormatter dateFormatterWithFormat(const QString& format);
// A formatter of "yyyy-MM-dd HH:mm:ss".
DateFormatter defaultDateFormatter();

}  // namespace DateFormatterCategory
