/*
 * Turns the server's present time and a ban's end into the seconds left and the reply button's
 * text. Both strings are parsed with one fixed formatter. The text takes its hours and minutes
 * from the interval string, split on ':'.
 */
#include "question/ReplyBanWindow.h"

#include "widgets/helpers/DateExtension.h"
#include "widgets/helpers/DateFormatterCategory.h"

#include <QtCore/QStringList>

std::optional<ReplyBanWindow> ReplyBanWindow::between(const QString& presentTime,
                                                      const QString& failureTime) {
    if (presentTime.isEmpty() || failureTime.isEmpty()) return std::nullopt;
    const DateFormatter formatter =
        DateFormatterCategory::dateFormatterWithFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const auto present = formatter.parse(presentTime);
    const auto failure = formatter.parse(failureTime);
    // Times that do not parse mean no ban.
    if (!present || !failure) return std::nullopt;
    const qint64 seconds = present->secsTo(*failure);
    // Equal times count as no ban, as does an end before the present.
    if (seconds <= 0) return std::nullopt;
    // Only the first two fields are read, as hours and then minutes. Zero fields are left out, so
    // "0:30" gives "您在该类别禁言中 [ 30分后 解禁 ]". Under a minute, or with fewer than two fields, the text
    // has no duration at all.
    const QStringList parts = DateExtension::intervalFromLastDate(*present, *failure).split(QLatin1Char(':'));
    QString text = QStringLiteral("您在该类别禁言中 [ ");
    if (parts.size() >= 2) {
        if (parts.at(0).toLongLong() >= 1) text += QStringLiteral("%1小时").arg(parts.at(0));
        if (parts.at(1).toLongLong() >= 1) text += QStringLiteral("%1分").arg(parts.at(1));
    }
    text += QStringLiteral("后 解禁 ]");
    return ReplyBanWindow{seconds, text};
}
