/*
 * Pins down the Strings helpers. format is a printf-style formatter that produces a QString,
 * accepts %@ for QStrings and other values, rounds %.f half to even, ignores the C numeric locale,
 * and falls back to readable text when arguments are mismatched or malformed. prefix and
 * graphemePrefix cut text by UTF-16 units and by user-perceived characters without splitting
 * either. The counting, character-class, trim and number-parsing helpers are checked on edge
 * cases, mostly as actual/expected pairs passed to expectAll.
 */
#include "platform/foundation/Strings.h"

#include <QtCore/QJsonValue>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// These bounds are the saturated results expected when integer parsing overflows.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, two units

struct Case {
    QString actual;
    QString expected;
};

// Reports the index of each mismatch, so a failure points at one entry in a long list.
void expectAll(const std::vector<Case>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

}  // namespace

TEST(StringsFormat, WholeNumberFormatRoundsHalfToEven) {
    using Strings::format;
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The minute label follows
    // the same rule: 89/60 ≈ 1.48 gives 1, 90/60 = 1.5 gives 2, and 150/60 = 2.5 gives 2.
    expectAll({
        {format("%.f", 0.5), "0"},
        {format("%.f", 1.5), "2"},
        {format("%.f", 2.5), "2"},
        {format("%.f", 3.5), "4"},
        {format("%.f", 0.49), "0"},
        {format("%.f分钟前", 89 / 60.0), "1分钟前"},
        {format("%.f分钟前", 90 / 60.0), "2分钟前"},
        {format("%.f分钟前", 150 / 60.0), "2分钟前"},
    });
}

TEST(StringsFormat, ConversionsBehaveAsPrintf) {
    using Strings::format;
    // Hex output follows the argument's own width: -1 as an int gives eight f digits, and as a
    // qint64 gives sixteen. %c takes a full code point and emits it as two UTF-16 units when
    // needed.
    expectAll({
        {format("%d", 42), "42"},
        {format("%d|%5d|%-4d|", -7, 12, 3), "-7|   12|3   |"},
        {format("%ld", qint64(5000000000)), "5000000000"},
        {format("%lu", std::numeric_limits<quint64>::max()), "18446744073709551615"},
        {format("%zd", qsizetype(-3)), "-3"},
        {format("%02x", 5), "05"},
        {format("%02x", uchar(0xab)), "ab"},
        {format("%02x", -1), "ffffffff"},
        {format("%02x", qint64(-1)), "ffffffffffffffff"},
        {format("%X", 48879u), "BEEF"},
        {format("%.2f", 3.14159), "3.14"},
        {format("%.2f", 86.666), "86.67"},
        {format("%+.1e", 1234.5), "+1.2e+03"},
        {format("100%%"), "100%"},
        {format("%c", 0x1F600), kEmoji},
        {format("%s", "plain"), "plain"},
    });
}

TEST(StringsFormat, ObjectPlaceholderTakesQStrings) {
    using Strings::format;
    const QString role = QStringLiteral("角色") + kEmoji;
    expectAll({
        {format("还可扮演%@%zd次", role, qsizetype(3)), "还可扮演角色" + kEmoji + "3次"},
        {format("[%@]", QString("")), "[]"},
        {format("[%@]", QString()), "[(null)]"},
        {format("[%s]", static_cast<const char*>(nullptr)), "[(null)]"},
        {format(QStringLiteral("%@/%@"), QString("a"), QString("b")), "a/b"},
    });
}

// A wrong argument gives a readable result, never a crash or garbage.
TEST(StringsFormat, MismatchesFallBackClearly) {
    using Strings::format;
    // For %d, a double is truncated toward zero, NaN becomes 0 and a huge value saturates; a
    // QString given to %d or %f is read by its leading number. A missing argument leaves its
    // placeholder literal, and extra arguments are ignored. %n, unknown conversions, * widths,
    // over-large widths and a trailing lone % are all emitted unchanged.
    expectAll({
        {format("%d", 3.9), "3"},
        {format("%d", -3.9), "-3"},
        {format("%d", std::nan("")), "0"},
        {format("%d", 1e300), "9223372036854775807"},
        {format("%d", std::numeric_limits<quint64>::max()), "18446744073709551615"},
        {format("%d", QString("12abc")), "12"},
        {format("%.1f", 2), "2.0"},
        {format("%.1f", QString("2.25kg")), "2.2"},
        {format("%@", 12), "12"},
        {format("%@", 0.1), "0.1"},
        {format("%d and %@", 1), "1 and %@"},
        {format("%d", 1, 2, QString("x")), "1"},
        {format("a%nb", 5), "a%nb"},
        {format("%k%d", 5), "%k5"},
        {format("%*d", 5), "%*d"},
        {format("%99999d", 5), "%99999d"},
        {format("50%"), "50%"},
        {format(static_cast<const char*>(nullptr)), ""},
    });
    // A width of 4096 is still honoured, while 99999 above falls back to literal text.
    EXPECT_EQ(format("%4096d", 1).size(), 4096);
}

TEST(StringsFormat, DecimalPointIgnoresTheProcessLocale) {
    // The locale name is copied because the string setlocale returns may be overwritten by the
    // next call.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // On machines with neither locale the test is skipped, so passing there proves nothing about
    // locale independence.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const QString printed = Strings::format("%.2f", 1.5);
    const double parsed = Strings::doubleValue(u"2.75");
    // The locale is restored before the checks, so later tests in the process see the original
    // locale even when these fail.
    std::setlocale(LC_NUMERIC, old.c_str());
    EXPECT_EQ(printed, "1.50");
    EXPECT_EQ(parsed, 2.75);
}

TEST(StringsCut, NeverSplitsASurrogatePair) {
    const QString text = "ab" + kEmoji + "c";  // units: a b hi lo c
    // prefix counts UTF-16 units and drops a half-cut pair: at 3 the third unit is the emoji's
    // first half, so only "ab" remains, and 4 keeps the whole pair.
    expectAll({
        {Strings::prefix(text, 2), "ab"},
        {Strings::prefix(text, 3), "ab"},
        {Strings::prefix(text, 4), "ab" + kEmoji},
        {Strings::prefix(text, 5), text},
        {Strings::prefix(text, 50), text},
        {Strings::prefix(kEmoji + kEmoji, 1), ""},
        {Strings::prefix(kEmoji + kEmoji, 3), kEmoji},
        {Strings::prefix(QStringLiteral("一二三四五六"), 5), QStringLiteral("一二三四五")},
    });
    // A limit of zero gives an empty but non-null string, a negative limit gives an empty one, and
    // a null input stays null.
    EXPECT_FALSE(Strings::prefix(text, 0).isNull());
    EXPECT_TRUE(Strings::prefix(text, -1).isEmpty());
    EXPECT_TRUE(Strings::prefix(QString(), 3).isNull());
}

TEST(StringsCut, GraphemesKeepJoinedEmojiAndMarksWhole) {
    // A family (three people joined by ZWJ), a thumb with a skin tone, and
    // an e with a combining acute accent: one character each.
    const QString family =
        QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    const QString thumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    const QString accented = QStringLiteral("e\u0301");
    const QString text = "ab" + family + thumb + accented + "cd";
    // graphemePrefix counts user-perceived characters: 3 gives a, b and the whole family, 5 adds
    // the thumb and the accented e, and 7 covers the full text.
    expectAll({
        {Strings::graphemePrefix(text, 2), "ab"},
        {Strings::graphemePrefix(text, 3), "ab" + family},
        {Strings::graphemePrefix(text, 5), "ab" + family + thumb + accented},
        {Strings::graphemePrefix(text, 7), text},
        {Strings::graphemePrefix(text, 50), text},
        {Strings::graphemePrefix(QStringLiteral("一二三四五六七"), 5), QStringLiteral("一二三四五")},
    });
    EXPECT_FALSE(Strings::graphemePrefix(text, 0).isNull());
    EXPECT_TRUE(Strings::graphemePrefix(text, -1).isEmpty());
    EXPECT_TRUE(Strings::graphemePrefix(QString(), 3).isNull());
}

TEST(StringsCount, NonZeroBytesAndCharacterClasses) {
    // Both bytes of every U+4E2D unit are non-zero, so 41 × 2 = 82.
    EXPECT_EQ(Strings::nonZeroByteCount(QString(41, QChar(0x4E2D))), 82);
    // a and b each have a zero high byte, so the count is 1 + 1 + 2 = 4.
    EXPECT_EQ(Strings::nonZeroByteCount(QStringLiteral("ab中")), 4);
    EXPECT_EQ(Strings::nonZeroByteCount(QStringLiteral("一")), 1);  // U+4E00: low byte zero
    EXPECT_EQ(Strings::nonZeroByteCount(kEmoji), 3);                // D83D DE00
    EXPECT_EQ(Strings::nonZeroByteCount(QString(1, QChar(0))), 0);
    EXPECT_EQ(Strings::nonZeroByteCount(u""), 0);

    // The boundaries U+4E00 and U+9FA5 count as CJK; their neighbours U+4DFF and U+9FA6 do not.
    EXPECT_TRUE(Strings::isCJK(QChar(0x4E00)));
    EXPECT_TRUE(Strings::isCJK(QChar(0x9FA5)));
    EXPECT_FALSE(Strings::isCJK(QChar(0x4DFF)));
    EXPECT_FALSE(Strings::isCJK(QChar(0x9FA6)));
    EXPECT_FALSE(Strings::isCJK(QChar(u'a')));

    EXPECT_TRUE(Strings::isBlank(QChar(u' ')));
    EXPECT_TRUE(Strings::isBlank(QChar(u'\t')));
    EXPECT_FALSE(Strings::isBlank(QChar(u'\n')));
    // isBlank rejects the ideographic space U+3000, even though trimmed below strips it.
    EXPECT_FALSE(Strings::isBlank(QChar(0x3000)));
}

TEST(StringsTrim, SpaceSeparatorsAndTabsAtBothEnds) {
    // trimmed strips space separators and tabs from both ends only, keeping inner spaces, line
    // breaks and the zero-width space.
    expectAll({
        {Strings::trimmed(QStringLiteral("   哥哥")), QStringLiteral("哥哥")},
        {Strings::trimmed(QStringLiteral("\u3000\t 闺 蜜\u00A0\u2003\u202F")), QStringLiteral("闺 蜜")},
        {Strings::trimmed(QStringLiteral("\na\n")), QStringLiteral("\na\n")},  // line breaks are not Zs
        {Strings::trimmed(QStringLiteral("x\u200By")), QStringLiteral("x\u200By")},
        {Strings::trimmed(QStringLiteral(" \u3000\t")), ""},
        {Strings::trimmed(kEmoji + " "), kEmoji},
    });
    // A null input stays null and an empty one stays non-null, so callers that tell them apart
    // still can.
    EXPECT_TRUE(Strings::trimmed(QString()).isNull());
    EXPECT_FALSE(Strings::trimmed(QString("")).isNull());
}

TEST(StringsNumbers, IntegerValueOfText) {
    // integerValue skips leading whitespace, including newlines. It takes an optional sign that
    // must be followed directly by ASCII digits and stops at the first non-digit. It saturates at
    // the qint64 limits, and text with no leading number gives 0.
    const std::vector<std::pair<QString, qint64>> cases = {
        {"12abc", 12},
        {"  -34", -34},
        {"\t\n +7", 7},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"1.9", 1},
        {"007", 7},
        {QStringLiteral("１２"), 0},  // full-width digits are not digits here
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"-9223372036854775808", kMin},
        {"-99999999999999999999999", kMin},
        {"123456789012345678901234567890x", kMax},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Strings::integerValue(text), value) << text.toStdString();
}

TEST(StringsNumbers, IntegerValueOfBoxedValues) {
    // boxedIntegerValue truncates doubles toward zero, maps NaN to 0 and saturates out-of-range
    // doubles and unsigned values. It parses strings and byte arrays by their leading digits and
    // reads JSON numbers, while null, empty and list values give 0.
    const std::vector<std::pair<QVariant, qint64>> cases = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<QString>()), 0},
        {QVariant(3.99), 3},
        {QVariant(-3.99), -3},
        {QVariant(std::nan("")), 0},
        {QVariant(1e300), kMax},
        {QVariant(-1e300), kMin},
        {QVariant(true), 1},
        {QVariant(QString("42x")), 42},
        {QVariant(QByteArray(" 8")), 8},
        {QVariant(std::numeric_limits<quint64>::max()), kMax},
        {QVariant(qint64(-5)), -5},
        {QVariant(7u), 7},
        {QVariant(QVariantList{1}), 0},
        {QVariant(QJsonValue(5)), 5},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Strings::boxedIntegerValue(cases[i].first), cases[i].second) << "case " << i;
}

TEST(StringsNumbers, DoubleValueReadsTheLeadingNumber) {
    // doubleValue reads the longest leading decimal number. An incomplete exponent such as "2e" or
    // "2e+" stops before the e, and a lone "." gives 0. nan, inf and hex forms are not accepted,
    // and 1e-400 underflows to 0.
    const std::vector<std::pair<QString, double>> cases = {
        {"3.5kg", 3.5},  {"86.67", 86.67}, {"abc", 0},  {"", 0},     {" -2.5e2x", -250},
        {"2e", 2},       {"2e+", 2},       {".5", 0.5}, {"5.", 5},   {".", 0},
        {"+1.25", 1.25}, {"nan", 0},       {"inf", 0},  {"0x10", 0}, {"1e-400", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Strings::doubleValue(text), value) << text.toStdString();
    // Overflowing text, unlike the words nan and inf, does give a signed infinity.
    EXPECT_EQ(Strings::doubleValue(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Strings::doubleValue(u"-1e999"), -std::numeric_limits<double>::infinity());

    // boxedDoubleValue reads strings by their leading number, converts numbers and booleans, and
    // gives 0 for null and map values.
    EXPECT_EQ(Strings::boxedDoubleValue(QVariant()), 0);
    EXPECT_EQ(Strings::boxedDoubleValue(QVariant(QString("167.3 pt"))), 167.3);
    EXPECT_EQ(Strings::boxedDoubleValue(QVariant(3)), 3);
    EXPECT_EQ(Strings::boxedDoubleValue(QVariant(true)), 1);
    EXPECT_EQ(Strings::boxedDoubleValue(QVariant(QVariantMap())), 0);
}
