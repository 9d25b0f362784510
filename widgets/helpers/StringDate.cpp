#include "widgets/helpers/StringDate.h"

#include "platform/foundation/Strings.h"

#include <cmath>

namespace StringDate {

QDateTime date(const QString& text) {
    const double ms = Strings::doubleValue(text) * 1000.0;
    // QDateTime keeps whole milliseconds; some 290 million years either way.
    constexpr double kLimit = 9.2e18;
    if (!std::isfinite(ms) || ms > kLimit || ms < -kLimit) return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(std::llround(ms), Qt::UTC);
}

}  // namespace StringDate
