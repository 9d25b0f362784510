#pragma once

#include "platform/foundation/DateFormatter.h"

// Factories of date formatters. Each call makes a new formatter with the
// device's locale and zone as they are at the call; nothing is shared.
namespace NSDateFormatterCategory {

// The format of every time the server sends or takes.
inline constexpr const char16_t* kServerTimeFormat = u"yyyy-MM-dd HH:mm:ss";

// No pattern set.
DateFormatter dateFormatter();
DateFormatter dateFormatterWithFormat(const QString& format);
// "yyyy-MM-dd HH:mm:ss".
DateFormatter defaultDateFormatter();

}  // namespace NSDateFormatterCategory
