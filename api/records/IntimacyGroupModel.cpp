/*
 * Maps an intimacy group's fields and derives its countdown, claimable count and heading text.
 * Both time strings go through setters that keep a parsed QDateTime in step. The countdown reads
 * the clock on each call, and both the heading text and the page order count rows with a waiting
 * reward.
 */
#include "api/records/IntimacyGroupModel.h"

#include "api/records/IntimacyModel.h"
#include "api/records/RecordSchema.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Strings.h"
#include "widgets/helpers/DateFormatterCategory.h"

// Routing these two keys through the setters keeps each string and its parsed date from drifting
// apart.
ZEPH_RECORD_FIELDS(IntimacyGroupModel, Record, ZF(typeId), ZF(typeName), ZF(failureTime),
                   ZF_AS("prerogativeTime", prerogativeTime_).set<&Self::setPrerogativeTime>(),
                   ZF_AS("presentTime", presentTime_).set<&Self::setPresentTime>(), ZF(rotalScores),
                   ZF(expand), )

namespace {

// Server times are wall times of the device's zone; invalid when unreadable.
QDateTime parseServerTime(const QString& text) {
    if (text.isEmpty()) return {};
    // An unparseable or empty string yields an invalid QDateTime, which the countdown shows as run
    // out.
    return DateFormatterCategory::dateFormatterWithFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .parse(text)
        .value_or(QDateTime());
}

}  // namespace

void IntimacyGroupModel::setPrerogativeTime(const QString& text) {
    prerogativeTime_ = text;
    prerogativeDate_ = parseServerTime(text);
}

void IntimacyGroupModel::setPresentTime(const QString& text) {
    presentTime_ = text;
    presentDate_ = parseServerTime(text);
}

QString IntimacyGroupModel::countDownTimeString() const {
    if (!prerogativeDate_.isValid()) return QStringLiteral("00:00:00");
    const qint64 left = Clock::wallNow().msecsTo(prerogativeDate_);
    if (left < 0) return QStringLiteral("00:00:00");
    const qint64 s = left / 1000;
    // Example: 90061000 ms left is 90061 s, so hours 25 % 24 = 1 and the result is "01:01:01";
    // whole days are dropped.
    return Strings::format("%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

qint64 IntimacyGroupModel::collectionCount() const {
    qint64 n = 0;
    // Null rows are skipped, not counted.
    for (const auto& row : rotalScores)
        if (row && row->hasRewardToClaim()) ++n;
    return n;
}

IntimacyGroupModel::CountText IntimacyGroupModel::countAttributeString() const {
    const qint64 claimable = collectionCount();
    const qint64 rows = childCount();
    if (claimable == 0) return {QString::number(rows), 0};
    const QString accent = QString::number(claimable);
    // E.g. 2 claimable of 5 rows gives "2/5" with accentLength 1.
    return {accent + u'/' + QString::number(rows), accent.size()};
}

bool IntimacyGroupModel::pageOrder(const IntimacyGroupModel& a, const IntimacyGroupModel& b) {
    if (a.collectionCount() != b.collectionCount()) return a.collectionCount() > b.collectionCount();
    return a.childCount() > b.childCount();
}
