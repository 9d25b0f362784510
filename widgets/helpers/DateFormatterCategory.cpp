#include "widgets/helpers/DateFormatterCategory.h"

namespace DateFormatterCategory {

DateFormatter dateFormatterWithFormat(const QString& format) {
    return DateFormatter(format);
}

}  // namespace DateFormatterCategory
