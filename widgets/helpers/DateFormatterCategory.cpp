/*
 * Each call builds a new DateFormatter, either empty, of the given pattern, or of the fixed
 * server-style pattern; nothing is cached.
 */
#include "widgets/helpers/DateFormatterCategory.h"

namespace DateFormatterCategory {

DateFormatter dateFormatter() {
    return DateFormatter();
}

DateFormatter dateFormatterWithFormat(const QString& format) {
    return DateFormatter(format);
}

DateFormatter defaultDateFormatter() {
    return DateFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace DateFormatterCategory
