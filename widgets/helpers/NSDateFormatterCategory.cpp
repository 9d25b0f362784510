/*
 * The same three factories; here the default pattern comes from kServerTimeFormat, so it follows
 * that constant.
 */
#include "widgets/helpers/NSDateFormatterCategory.h"

namespace NSDateFormatterCategory {

DateFormatter dateFormatter() {
    return DateFormatter();
}

DateFormatter dateFormatterWithFormat(const QString& format) {
    return DateFormatter(format);
}

DateFormatter defaultDateFormatter() {
    return DateFormatter(QString::fromUtf16(kServerTimeFormat));
}

}  // namespace NSDateFormatterCategory
