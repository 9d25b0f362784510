/*
 * Tests the DateFormatterCategory factories: a formatter built from a fixed pattern reads text as
 * wall-clock time in the zone held under "device.timeZone" in Settings. Text that does not fit the
 * pattern gives an empty optional. The default formatter writes and reads "yyyy-MM-dd HH:mm:ss" in
 * that zone. ZoneScope sets the zone for the length of one test.
 */
#include "platform/persistence/Settings.h"
#include "widgets/helpers/DateFormatterCategory.h"

#include <gtest/gtest.h>

namespace {

// The destructor calls Settings::reset with no key rather than writing back the zone that was
// there before.
struct ZoneScope {
    explicit ZoneScope(const char* zone) { Settings::set("device.timeZone", QString::fromLatin1(zone)); }
    ~ZoneScope() { Settings::reset(); }
};

}  // namespace

TEST(DateFormatterCategoryTest, ServerTimesReadInTheDeviceZone) {
    ZoneScope zone("Asia/Shanghai");
    const auto parsed =
        DateFormatterCategory::dateFormatterWithFormat("yyyy-MM-dd HH:mm:ss").parse("2024-03-01 16:00:00");
    ASSERT_TRUE(parsed.has_value());
    // Shanghai is UTC+8, so 16:00 local on the device reads as 08:00 UTC.
    EXPECT_EQ(*parsed, QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC));
}

TEST(DateFormatterCategoryTest, TextsThatDoNotFitGiveNothing) {
    const DateFormatter f = DateFormatterCategory::dateFormatterWithFormat("yyyy-MM-dd HH:mm:ss");
    // A date with no time, an impossible day (February 30), words and the empty text each fail to
    // parse.
    for (const char* text : {"", "2024-03-01", "2024-02-30 10:00:00", "soon"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(f.parse(QString::fromLatin1(text)).has_value());
    }
}

TEST(DateFormatterCategoryTest, Factories) {
    ZoneScope zone("Asia/Shanghai");
    const QDateTime date(QDate(2024, 6, 15), QTime(4, 34, 56), Qt::UTC);
    struct Case {
        const char* name;
        DateFormatter formatter;
        const char* text;
    };
    // The plain formatter has no pattern and writes the empty text. The default one turns 04:34:56
    // UTC into 12:34:56 Shanghai time.
    for (const Case& c :
         {Case{"plain", DateFormatterCategory::dateFormatter(), ""},
          Case{"default", DateFormatterCategory::defaultDateFormatter(), "2024-06-15 12:34:56"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.formatter.format(date), QString::fromLatin1(c.text));
    }
    // Reading the default format back gives the same UTC instant that was written.
    EXPECT_EQ(*DateFormatterCategory::defaultDateFormatter().parse("2024-06-15 12:34:56"), date);
}
