#pragma once

#include "platform/foundation/DateComponents.h"

#include <QtCore/QDateTime>
#include <QtCore/QFlags>
#include <QtCore/QString>

// Calendar arithmetic over ICU. Dates are QDateTime in UTC; fields are read in
// the calendar's time zone, and weeks follow its locale (first weekday and
// minimal days in the first week). A Calendar is a small value: copy it
// freely and use it from any thread (ICU objects live in per-thread caches).
//
// Calendar arithmetic (adding(), startOfDay()) follows wall clock time across
// daylight-saving changes; fixed second counts (now - 7 * 86400 s) are
// QDateTime::addSecs and ignore them.
class Calendar {
public:
    enum Unit : unsigned {
        Year = 0x1,
        Month = 0x2,
        Day = 0x4,
        Hour = 0x8,
        Minute = 0x10,
        Second = 0x20,
        WeekOfYear = 0x40,
        Weekday = 0x80,
        WeekdayOrdinal = 0x100,
    };
    Q_DECLARE_FLAGS(Units, Unit)
    // year, month, day, hour, minute, second, weekOfYear, weekday, weekdayOrdinal.
    static Units standardUnits();

    enum class System {
        LocaleDefault,  // the calendar the locale uses (Gregorian for zh_CN and en_GB)
        Gregorian,
    };

    // The device's calendar: its locale's calendar system, with the zone and the
    // locale of the "device.timeZone" and "device.locale" settings as they are
    // at this call (so a changed setting shows on the next call).
    static Calendar current();
    // Gregorian, with the device's zone and locale as current() reads them.
    static Calendar gregorian();
    // An empty or unknown zone id or locale name means the device's.
    Calendar(System system, const QString& timeZoneId, const QString& localeName);

    // The device's settings resolved: "device.locale" (an ICU or BCP 47 name,
    // e.g. "zh_CN" or "zh-Hans-CN"), else the system's; "device.timeZone" (an
    // IANA id, e.g. "Asia/Shanghai"), else the system's. Unknown values fall
    // back to the system's.
    static QString deviceLocaleName();
    static QString deviceTimeZoneId();

    System system() const { return system_; }
    QString identifier() const;  // ICU's type: "gregorian", "buddhist", ...
    QString timeZoneId() const { return zone_; }
    QString localeName() const { return locale_; }
    int firstWeekday() const;  // 1 = Sunday ... 7 = Saturday, from the locale
    int minimumDaysInFirstWeek() const;

    // The asked fields of a date; all empty for an invalid date.
    DateComponents components(Units units, const QDateTime& date) const;
    // One field (a single unit); 0 for an invalid date.
    int component(Unit unit, const QDateTime& date) const;

    // The date the given fields name; fields not given take their start
    // (January, day 1, 00:00:00; year 1970). Values out of range carry over
    // (day 32 of January is 1 February). A wall time skipped by a
    // daylight-saving change moves forward by the gap; a repeated one takes the
    // earlier moment. Null when the fields cannot name a date.
    QDateTime date(const DateComponents& components) const;

    // `date` moved by the given amounts, largest unit first (year, month,
    // weekOfYear as weeks, day, hour, minute, second); weekday and
    // weekdayOrdinal are not amounts and are ignored. A month step pins the day
    // (31 January + 1 month = last day of February). Null for an invalid date.
    QDateTime adding(const DateComponents& amounts, const QDateTime& date) const;

    // Whole units from `from` to `to` (negative when `to` is earlier), taken
    // largest first from year, month, weekOfYear, day, hour, minute, second;
    // other units stay empty. All empty when either date is invalid.
    DateComponents difference(Units units, const QDateTime& from, const QDateTime& to) const;

    // The first moment of the date's day in this calendar's zone (01:00 where
    // midnight is skipped). Null for an invalid date.
    QDateTime startOfDay(const QDateTime& date) const;
    // startOfDay of Clock::wallNow().
    QDateTime startOfToday() const;

    // Same era and year, then month, day, hour, minute, second down to
    // `granularity`. WeekOfYear compares the week-numbering year and the week
    // number (so 31 Dec and 1 Jan can share a week); Weekday and
    // WeekdayOrdinal compare as Day. False when either date is invalid.
    bool isSame(Unit granularity, const QDateTime& a, const QDateTime& b) const;
    bool isSameDay(const QDateTime& a, const QDateTime& b) const { return isSame(Day, a, b); }

private:
    System system_;
    QString zone_;
    QString locale_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Calendar::Units)
