#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <optional>

// Formats and parses dates with an ICU pattern ("yyyy-MM-dd HH:mm:ss",
// "EEEE ah:mm", "M月d日", ...). Pattern letters are ASCII letters; any other
// character, Chinese text included, is literal, and 'text' in single quotes is
// literal too.
//
// Always the Gregorian calendar with Western digits whatever the locale, so
// numeric texts the server sends or receives read the same on every device;
// the locale gives names only (weekdays, months, am/pm markers).
//
// Parsing is strict: the whole text must match the pattern (ICU only skips
// white space before it) and every field must be in range ("2024-02-30" fails). Fields the pattern lacks take
// their start (1970-01-01 00:00:00 in the formatter's zone). A wall time skipped by a daylight-saving change
// moves forward by the gap; a repeated one takes the earlier moment.
//
// A value: copy freely; const members are safe from any thread. The ICU
// formatters behind it are cached per thread by (pattern, locale, zone).
class DateFormatter {
public:
    // The device's locale and zone (Calendar::deviceLocaleName() and
    // Calendar::deviceTimeZoneId() at construction).
    DateFormatter();
    explicit DateFormatter(const QString& pattern);
    // An empty locale name or zone id means the device's.
    DateFormatter(const QString& pattern, const QString& localeName, const QString& timeZoneId);

    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    QString localeName() const { return locale_; }
    // Empty or unknown: the device's locale at this call.
    void setLocale(const QString& localeName);
    QString timeZoneId() const { return zone_; }
    // Empty or unknown: the device's zone at this call.
    void setTimeZone(const QString& timeZoneId);

    // The date as text; a null QString for an invalid date, "" for an empty pattern.
    QString format(const QDateTime& date) const;
    // The date (UTC) the whole text names; absent when it does not parse.
    std::optional<QDateTime> parse(const QString& text) const;

    // The locale's best pattern for a skeleton ("j" = the preferred hour:
    // "H时" in zh_CN, "HH" in en_GB, "h\u202Fa" in en_US). Empty locale: the device's.
    static QString patternFromTemplate(const QString& skeleton, const QString& localeName = {});
    // Whether the locale's "j" pattern counts hours 1-12 (an 'h' or 'K' field
    // outside quotes): the "a" am/pm marker goes with it, or a day period ("B")
    // does in some locales. Empty locale: the device's.
    static bool uses12HourClock(const QString& localeName = {});

private:
    QString pattern_;
    QString locale_;
    QString zone_;
};
