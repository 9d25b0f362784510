/*
 * Tests a DateFormatter that formats UTC instants as text using a pattern, a locale and a zone,
 * and parses text back to UTC instants, giving an absent value when the text does not match. One
 * table checks that each formatted text parses back; another lists texts that must be refused.
 * Further cases cover the locale's "j" hour pattern, device defaults that a formatter captures
 * when it is made, quoted literals, Western digits on non-Western locales, daylight-saving edges,
 * and one formatter shared by several threads. A fixture resets the device settings after the
 * tests that change them.
 */
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtCore/QThread>

// Readable failures (found by argument-dependent lookup).
static void PrintTo(const QDateTime& d, std::ostream* os) {
    *os << (d.isValid() ? qPrintable(d.toUTC().toString(Qt::ISODateWithMs)) : "invalid");
}
#include <atomic>

namespace {

QDateTime utc(const char* iso) {
    // The ISO text carries its own offset, and the result is converted to UTC so that it compares
    // with parse results, which are in UTC.
    QDateTime d = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return d.toUTC();
}

// One row is formatted and parsed back. instant and parsed are the same only when the pattern
// keeps every field down to seconds.
struct FormatCase {
    const char* locale;
    const char* zone;
    const char* pattern;
    const char* instant;  // what is formatted
    const char* text;     // expected text
    const char* parsed;   // what the text parses back to
};

// Names a failing row by locale, zone, quoted pattern and instant.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.locale << ' ' << c.zone << " \"" << c.pattern << "\" " << c.instant;
}

class DateFormatterTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatterTable, FormatsAndParsesBack) {
    const FormatCase& c = GetParam();
    const DateFormatter f(QString::fromUtf8(c.pattern), QString::fromLatin1(c.locale),
                          QString::fromLatin1(c.zone));
    // Patterns and expected texts are read as UTF-8 because some of them contain Chinese literal
    // text.
    EXPECT_EQ(f.format(utc(c.instant)), QString::fromUtf8(c.text));
    const auto parsed = f.parse(QString::fromUtf8(c.text));
    // Stops the test before an absent result is dereferenced below.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, utc(c.parsed));
    // Parsed instants are always in UTC, not just equal as instants.
    EXPECT_EQ(parsed->timeSpec(), Qt::UTC);
}

// 2024-03-05 07:05:09Z is Tuesday 15:05:09 in Shanghai; 2024-07-05 14:05:09Z is
// Friday 15:05:09 summer time in London. Fields a pattern lacks parse as
// 1970-01-01 00:00:00 in the formatter's zone.
const FormatCase kCases[] = {
    {"zh_CN", "Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "2024-03-05T07:05:09Z", "2024-03-05 15:05:09",
     "2024-03-05T07:05:09Z"},
    {"zh_CN", "Asia/Shanghai", "yyyy-MM-dd", "2024-03-05T07:05:09Z", "2024-03-05", "2024-03-04T16:00:00Z"},
    {"zh_CN", "Asia/Shanghai", "yyyy-MM-dd HH:mm", "2024-03-05T07:05:09Z", "2024-03-05 15:05",
     "2024-03-05T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "HH:mm", "2024-03-05T07:05:09Z", "15:05", "1970-01-01T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "今天 HH:mm", "2024-03-05T07:05:09Z", "今天 15:05", "1970-01-01T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "MM-dd HH:mm", "2024-03-05T07:05:09Z", "03-05 15:05", "1970-03-05T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "M月d日", "2024-03-05T07:05:09Z", "3月5日", "1970-03-04T16:00:00Z"},
    {"zh_CN", "Asia/Shanghai", "M月d日", "2024-11-25T07:05:09Z", "11月25日", "1970-11-24T16:00:00Z"},
    {"zh_CN", "Asia/Shanghai", "MM.dd", "2024-03-05T07:05:09Z", "03.05", "1970-03-04T16:00:00Z"},
    {"zh_CN", "Asia/Shanghai", "ah:mm", "2024-03-05T07:05:09Z", "下午3:05", "1970-01-01T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "ah:mm", "2024-03-04T16:30:00Z", "上午12:30", "1969-12-31T16:30:00Z"},
    {"zh_CN", "Asia/Shanghai", "ah:mm", "2024-03-05T04:00:00Z", "下午12:00", "1970-01-01T04:00:00Z"},
    // A weekday alone parses to the first such day of 1970 (Tuesday 6 January).
    {"zh_CN", "Asia/Shanghai", "EEEE ah:mm", "2024-03-05T07:05:09Z", "星期二 下午3:05",
     "1970-01-06T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "yyyy-MM-dd ah:mm", "2024-03-05T07:05:09Z", "2024-03-05 下午3:05",
     "2024-03-05T07:05:00Z"},
    {"zh_CN", "Asia/Shanghai", "HH:mm:ss", "2024-03-05T07:05:09Z", "15:05:09", "1970-01-01T07:05:09Z"},

    // London kept summer time (UTC+1) all through 1970.
    {"en_GB", "Europe/London", "yyyy-MM-dd HH:mm:ss", "2024-07-05T14:05:09Z", "2024-07-05 15:05:09",
     "2024-07-05T14:05:09Z"},
    {"en_GB", "Europe/London", "yyyy-MM-dd", "2024-07-05T14:05:09Z", "2024-07-05", "2024-07-04T23:00:00Z"},
    {"en_GB", "Europe/London", "yyyy-MM-dd HH:mm", "2024-07-05T14:05:09Z", "2024-07-05 15:05",
     "2024-07-05T14:05:00Z"},
    {"en_GB", "Europe/London", "HH:mm", "2024-07-05T14:05:09Z", "15:05", "1970-01-01T14:05:00Z"},
    {"en_GB", "Europe/London", "今天 HH:mm", "2024-07-05T14:05:09Z", "今天 15:05", "1970-01-01T14:05:00Z"},
    {"en_GB", "Europe/London", "MM-dd HH:mm", "2024-07-05T14:05:09Z", "07-05 15:05", "1970-07-05T14:05:00Z"},
    {"en_GB", "Europe/London", "M月d日", "2024-07-05T14:05:09Z", "7月5日", "1970-07-04T23:00:00Z"},
    {"en_GB", "Europe/London", "MM.dd", "2024-07-05T14:05:09Z", "07.05", "1970-07-04T23:00:00Z"},
    {"en_GB", "Europe/London", "ah:mm", "2024-07-05T14:05:09Z", "pm3:05", "1970-01-01T14:05:00Z"},
    {"en_GB", "Europe/London", "EEEE ah:mm", "2024-07-05T14:05:09Z", "Friday pm3:05", "1970-01-02T14:05:00Z"},
    {"en_GB", "Europe/London", "yyyy-MM-dd ah:mm", "2024-07-05T14:05:09Z", "2024-07-05 pm3:05",
     "2024-07-05T14:05:00Z"},
    {"en_GB", "Europe/London", "HH:mm:ss", "2024-07-05T14:05:09Z", "15:05:09", "1970-01-01T14:05:09Z"},
    {"en_GB", "GMT", "HH:mm:ss", "2024-07-05T14:05:09Z", "14:05:09", "1970-01-01T14:05:09Z"},
    {"en_GB", "GMT", "HH:mm:ss", "2024-07-05T00:00:00Z", "00:00:00", "1970-01-01T00:00:00Z"},
};

// Worked examples: "HH:mm" gives 15:05, which is 15:05 on 1 January 1970 in Shanghai, or 07:05Z.
// 上午12:30 is 00:30 on that day, or 1969-12-31T16:30Z. 下午12:00 is noon, or 04:00Z. In London,
// Friday 15:05 parses to Friday 2 January 1970, 14:05Z.
INSTANTIATE_TEST_SUITE_P(Patterns, DateFormatterTable, ::testing::ValuesIn(kCases));

// A pattern and a text that must not parse. The formatter is built for zh_CN and Shanghai.
struct BadParse {
    const char* pattern;
    const char* text;
};

void PrintTo(const BadParse& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" <- \"" << c.text << '"';
}

class DateFormatterRejects : public ::testing::TestWithParam<BadParse> {};

TEST_P(DateFormatterRejects, GivesAbsent) {
    const DateFormatter f(QString::fromUtf8(GetParam().pattern), QStringLiteral("zh_CN"),
                          QStringLiteral("Asia/Shanghai"));
    // Rejection is an empty optional, never a fallback date.
    EXPECT_EQ(f.parse(QString::fromUtf8(GetParam().text)), std::nullopt);
}

// The refusals include 24:00:00 (although Calendar carries hour 24 over), a text with no am/pm
// marker for "ah:mm", and any text against an empty pattern.
const BadParse kBad[] = {
    {"yyyy-MM-dd HH:mm:ss", ""},
    {"yyyy-MM-dd HH:mm:ss", "not a date"},
    {"yyyy-MM-dd HH:mm:ss", "2024-03-05"},              // too short
    {"yyyy-MM-dd HH:mm:ss", "2024-03-05 15:05:09xyz"},  // trailing text
    {"yyyy-MM-dd HH:mm:ss", "2024-02-30 10:00:00"},     // no such day
    {"yyyy-MM-dd HH:mm:ss", "2024-13-01 10:00:00"},
    {"yyyy-MM-dd HH:mm:ss", "2024-03-05 24:00:00"},
    {"yyyy-MM-dd HH:mm:ss", "2024/03/05 15:05:09"},
    {"yyyy-MM-dd", "2023-02-29"},
    {"今天 HH:mm", "昨天 15:05"},
    {"HH:mm", "15:60"},
    {"ah:mm", "15:05"},
    {"", "2024-03-05"},
};

INSTANTIATE_TEST_SUITE_P(Texts, DateFormatterRejects, ::testing::ValuesIn(kBad));

struct HourCycleCase {
    const char* locale;
    const char* pattern;
    bool twelveHour;
};

class HourCycleTable : public ::testing::TestWithParam<HourCycleCase> {};

TEST_P(HourCycleTable, JSkeleton) {
    const HourCycleCase& c = GetParam();
    EXPECT_EQ(DateFormatter::patternFromTemplate(QStringLiteral("j"), QString::fromLatin1(c.locale)),
              QString::fromUtf8(c.pattern));
    // uses12HourClock is true exactly where the "j" pattern uses a 12-hour field.
    EXPECT_EQ(DateFormatter::uses12HourClock(QString::fromLatin1(c.locale)), c.twelveHour);
}

INSTANTIATE_TEST_SUITE_P(Locales, HourCycleTable,
                         ::testing::Values(HourCycleCase{"zh_CN", "H时", false},
                                           HourCycleCase{"en_GB", "HH", false},
                                           HourCycleCase{"en_US", "h\u202fa", true},
                                           HourCycleCase{"zh_TW", "ah時", true}));

class DeviceDefaults : public ::testing::Test {
protected:
    // Clears the device locale and zone after each test so they do not leak into later tests.
    void TearDown() override { Settings::reset(); }
};

TEST_F(DeviceDefaults, FormatterTakesTheDeviceZoneAndLocaleWhenMade) {
    Settings::set(QStringLiteral("device.locale"), QStringLiteral("zh_CN"));
    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("Asia/Shanghai"));
    // A formatter built without a locale or zone takes the device's values when it is constructed.
    const DateFormatter shanghai(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(shanghai.timeZoneId(), "Asia/Shanghai");
    EXPECT_EQ(shanghai.localeName(), "zh_CN");
    EXPECT_EQ(shanghai.parse(QStringLiteral("2024-03-05 15:05:09")), utc("2024-03-05T07:05:09Z"));

    Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("America/New_York"));
    // The hyphenated "en-GB" comes back as en_GB below.
    Settings::set(QStringLiteral("device.locale"), QStringLiteral("en-GB"));
    DateFormatter later(QStringLiteral("EEEE HH:mm"));
    EXPECT_EQ(later.localeName(), "en_GB");
    // 07:05Z is 02:05 EST in New York on Tuesday 5 March, and the weekday is named in English.
    EXPECT_EQ(later.format(utc("2024-03-05T07:05:09Z")), "Tuesday 02:05");
    // One made before keeps what it was made with.
    EXPECT_EQ(shanghai.format(utc("2024-03-05T07:05:09Z")), "2024-03-05 15:05:09");

    // Empty or unknown ids fall back to the device's.
    later.setTimeZone(QStringLiteral("Mars/Olympus_Mons"));
    // The unknown id is dropped in favour of the device zone, New York.
    EXPECT_EQ(later.timeZoneId(), "America/New_York");
    later.setTimeZone(QStringLiteral("Asia/Shanghai"));
    later.setLocale(QStringLiteral("zh_CN"));
    // After both setters, the output uses Shanghai time and the zh_CN weekday name.
    EXPECT_EQ(later.format(utc("2024-03-05T07:05:09Z")), "星期二 15:05");
    later.setLocale(QString());
    // An empty locale falls back to the device's en_GB, while the Shanghai zone set earlier stays.
    EXPECT_EQ(later.format(utc("2024-03-05T07:05:09Z")), "Tuesday 15:05");

    // The device's "j" pattern.
    EXPECT_EQ(DateFormatter::patternFromTemplate(QStringLiteral("j")), "HH");
}

TEST(DateFormatter, InvalidInputsGiveClearOutcomes) {
    const DateFormatter f(QStringLiteral("yyyy-MM-dd"), QStringLiteral("zh_CN"),
                          QStringLiteral("Asia/Shanghai"));
    // An invalid instant formats to a null QString.
    EXPECT_TRUE(f.format(QDateTime()).isNull());
    const DateFormatter empty(QString(), QStringLiteral("zh_CN"), QStringLiteral("Asia/Shanghai"));
    // An empty pattern gives an empty string that is not null, which keeps it distinct from the
    // invalid-instant case above.
    EXPECT_EQ(empty.format(utc("2024-03-05T07:05:09Z")), "");
    EXPECT_FALSE(empty.format(utc("2024-03-05T07:05:09Z")).isNull());
}

TEST(DateFormatter, QuotedLettersAreLiteral) {
    const DateFormatter f(QStringLiteral("'at' HH:mm"), QStringLiteral("en_GB"), QStringLiteral("GMT"));
    EXPECT_EQ(f.format(utc("2024-03-05T07:05:09Z")), "at 07:05");
    // The quoted word is matched literally when parsing, and the missing date fields default to 1
    // January 1970.
    EXPECT_EQ(f.parse(QStringLiteral("at 07:05")), utc("1970-01-01T07:05:00Z"));
}

TEST(DateFormatter, WesternDigitsAndGregorianYearsWhateverTheLocale) {
    const QDateTime t = utc("2024-03-05T07:05:09Z");
    // By default th_TH would use Buddhist-era years and ar_EG Arabic-Indic digits. Both still give
    // 2024-03-05.
    EXPECT_EQ(
        DateFormatter(QStringLiteral("yyyy-MM-dd"), QStringLiteral("th_TH"), QStringLiteral("GMT")).format(t),
        "2024-03-05");
    EXPECT_EQ(
        DateFormatter(QStringLiteral("yyyy-MM-dd"), QStringLiteral("ar_EG"), QStringLiteral("GMT")).format(t),
        "2024-03-05");
}

TEST_F(DeviceDefaults, ServerDatesReadTheSameOnABuddhistOrArabicDevice) {
    // th_TH counts years in the Buddhist era (2567 for 2024) and ar_EG writes
    // Arabic-Indic digits; neither may shift or refuse a server's date.
    for (const char* locale : {"th_TH", "ar_EG"}) {
        SCOPED_TRACE(locale);
        Settings::set(QStringLiteral("device.locale"), QString::fromLatin1(locale));
        Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("Asia/Shanghai"));
        const DateFormatter f(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The formatter still reports the device locale, even though digits and years stay Western
        // and Gregorian.
        EXPECT_EQ(f.localeName(), QString::fromLatin1(locale));
        EXPECT_EQ(f.parse(QStringLiteral("2024-03-05 15:05:09")), utc("2024-03-05T07:05:09Z"));
        // 2024 is a Gregorian leap year, so 29 February parses. Midnight in Shanghai is 16:00Z the
        // day before.
        EXPECT_EQ(f.parse(QStringLiteral("2024-02-29 00:00:00")), utc("2024-02-28T16:00:00Z"));
        // 08:00 Shanghai time on 1 January 1970 is the epoch itself.
        EXPECT_EQ(f.parse(QStringLiteral("1970-01-01 08:00:00")), utc("1970-01-01T00:00:00Z"));
        // The Gregorian leap rule applies to the year as written, so 2023 has no 29 February.
        EXPECT_FALSE(f.parse(QStringLiteral("2023-02-29 00:00:00")));
        const DateFormatter day(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(day.parse(QStringLiteral("2024-03-05")), utc("2024-03-04T16:00:00Z"));
        EXPECT_EQ(f.format(utc("2024-03-05T07:05:09Z")), "2024-03-05 15:05:09");
    }
}

// Daylight saving in New York: 2024-03-10 02:00 EST jumps to 03:00 EDT (07:00Z);
// 2024-11-03 02:00 EDT falls back to 01:00 EST (06:00Z).
TEST(DateFormatter, AroundDaylightSavingChanges) {
    const DateFormatter f(QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("en_GB"),
                          QStringLiteral("America/New_York"));
    // 06:59:59Z is the last EST second, and one second later the clock reads 03:00 EDT.
    EXPECT_EQ(f.format(utc("2024-03-10T06:59:59Z")), "2024-03-10 01:59:59");
    EXPECT_EQ(f.format(utc("2024-03-10T07:00:00Z")), "2024-03-10 03:00:00");
    // 05:30Z (EDT) and 06:30Z (EST) format the same, because 01:30 occurs twice.
    EXPECT_EQ(f.format(utc("2024-11-03T05:30:00Z")), "2024-11-03 01:30:00");
    EXPECT_EQ(f.format(utc("2024-11-03T06:30:00Z")), "2024-11-03 01:30:00");

    // A skipped wall time is still a date: it moves forward by the hour.
    EXPECT_EQ(f.parse(QStringLiteral("2024-03-10 02:30:00")), utc("2024-03-10T07:30:00Z"));
    // ... while a bad day is still refused in that zone.
    EXPECT_EQ(f.parse(QStringLiteral("2024-02-30 02:30:00")), std::nullopt);
    // A repeated wall time takes the earlier moment.
    EXPECT_EQ(f.parse(QStringLiteral("2024-11-03 01:30:00")), utc("2024-11-03T05:30:00Z"));
    // 03:00 exists as the first EDT moment and parses to it directly.
    EXPECT_EQ(f.parse(QStringLiteral("2024-03-10 03:00:00")), utc("2024-03-10T07:00:00Z"));

    // Where midnight itself is skipped (Sao Paulo, 2018-11-04), the day still parses.
    const DateFormatter day(QStringLiteral("yyyy-MM-dd"), QStringLiteral("en_GB"),
                            QStringLiteral("America/Sao_Paulo"));
    // Sao Paulo skipped from 00:00 to 01:00 (UTC-2) that day, so the date parses to 01:00 local
    // time, which is 03:00Z.
    EXPECT_EQ(day.parse(QStringLiteral("2018-11-04")), utc("2018-11-04T03:00:00Z"));
}

TEST(DateFormatter, FormatsFromManyThreads) {
    const DateFormatter f(QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("zh_CN"),
                          QStringLiteral("Asia/Shanghai"));
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    // Four threads share one formatter, each round-tripping 200 instants. Offsets of t × 1000 + i
    // seconds never overlap between threads because i stays below 1000.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([&f, &wrong, t] {
            for (int i = 0; i < 200; ++i) {
                const QDateTime d = utc("2024-03-05T07:05:09Z").addSecs(qint64(t) * 1000 + i);
                // A failure only increments a shared atomic counter, and the test checks that
                // counter once after every thread has finished.
                if (f.parse(f.format(d)) != d) ++wrong;
            }
        }));
        threads.back()->start();
    }
    // Every thread must finish before wrong is read and before f and wrong, which the threads
    // capture by reference, go out of scope.
    for (auto& th : threads) th->wait();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
