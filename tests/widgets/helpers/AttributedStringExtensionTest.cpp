#include "widgets/helpers/AttributedStringExtension.h"

#include <gtest/gtest.h>

using AttributedStringExtension::AttStringTransform;

namespace {

const UIColor kRed = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
const UIColor kGrey = UIColor::colorWithWhite(0.4);

std::optional<UIColor> colorAt(const NSAttributedString& s, qsizetype i) {
    return s.attributesAtIndex(i).foregroundColor;
}
std::optional<UIFont> fontAt(const NSAttributedString& s, qsizetype i) {
    return s.attributesAtIndex(i).font;
}

// The colour of every unit, "-" for none, "r"/"g" for red and grey.
std::string colorMap(const NSAttributedString& s) {
    std::string out;
    for (qsizetype i = 0; i < s.length(); ++i) {
        const auto c = colorAt(s, i);
        out += !c ? '-' : *c == kRed ? 'r' : *c == kGrey ? 'g' : '?';
    }
    return out;
}

}  // namespace

struct RangeCase {
    NSRange range;
    const char* colours;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << '(' << c.range.location << ", " << c.range.length << ')';
}

class ClampedRange : public ::testing::TestWithParam<RangeCase> {};

// "abcde": ranges outside the text are cut to it, empty ones add nothing.
TEST_P(ClampedRange, OnFiveUnits) {
    const NSAttributedString s = AttStringTransform(QStringLiteral("abcde"), GetParam().range, kRed);
    EXPECT_EQ(s.string(), "abcde");
    EXPECT_EQ(colorMap(s), GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ClampedRange,
                         ::testing::Values(RangeCase{{1, 2}, "-rr--"}, RangeCase{{0, 5}, "rrrrr"},
                                           RangeCase{{3, 10}, "---rr"}, RangeCase{{5, 1}, "-----"},
                                           RangeCase{{9, 2}, "-----"}, RangeCase{{2, 0}, "-----"},
                                           RangeCase{{-2, 3}, "r----"}, RangeCase{{1, -4}, "-----"},
                                           RangeCase{{0, std::numeric_limits<qsizetype>::max()}, "rrrrr"}));

TEST(AttStringTransform, ListFormsColoursThenFonts) {
    // The collection count of the intimacy header: "3" red at 20 pt, "/12" grey at 16 pt.
    const QString text = QStringLiteral("3/12");
    const UIFont big = UIFont::systemFontOfSize(20);
    const UIFont small = UIFont::systemFontOfSize(16);
    const NSAttributedString s = AttStringTransform(text, {NSRange(0, 1), NSRange(1, 3)}, {kRed, kGrey},
                                                    {big, small}, {NSRange(0, 1), NSRange(1, 3)});
    EXPECT_EQ(colorMap(s), "rggg");
    EXPECT_EQ(fontAt(s, 0), big);
    EXPECT_EQ(fontAt(s, 3), small);
    EXPECT_EQ(s.runs().size(), 2u);
}

TEST(AttStringTransform, LaterPairsWinOverOverlaps) {
    // The anonymous button's title: grey over the first unit, then red over all.
    const QString text = QStringLiteral("匿名回复");
    const NSAttributedString s = AttStringTransform(
        text, {NSRange(0, 1), NSRange(0, text.size())}, {UIColor::colorWithWhite(0.2), kRed},
        {UIFont::systemFontOfSize(18)}, {NSRange(0, text.size())});
    EXPECT_EQ(colorMap(s), "rrrr");
    EXPECT_EQ(fontAt(s, 3), UIFont::systemFontOfSize(18));

    const NSAttributedString t =
        AttStringTransform(QStringLiteral("abcd"), {NSRange(0, 3), NSRange(2, 2)}, {kRed, kGrey});
    EXPECT_EQ(colorMap(t), "rrgg");
}

TEST(AttStringTransform, OneColourAndOneFont) {
    const UIFont font = UIFont::boldSystemFontOfSize(15);
    const NSAttributedString s =
        AttStringTransform(QStringLiteral("name: text"), NSRange(0, 4), kRed, font, NSRange(6, 40));
    EXPECT_EQ(colorMap(s), "rrrr------");
    EXPECT_FALSE(fontAt(s, 5).has_value());
    EXPECT_EQ(fontAt(s, 6), font);
    EXPECT_EQ(fontAt(s, 9), font);
}

TEST(AttStringTransform, UnmatchedListsAndEmptyLists) {
    // Only fonts.
    const UIFont font = UIFont::systemFontOfSize(12);
    const NSAttributedString fonts =
        AttStringTransform(QStringLiteral("ab"), {}, {}, {font}, {NSRange(1, 1)});
    EXPECT_EQ(colorMap(fonts), "--");
    EXPECT_EQ(fontAt(fonts, 1), font);
    EXPECT_FALSE(fontAt(fonts, 0).has_value());
    // More ranges than values: the extra ranges are skipped; more values are unused.
    const NSAttributedString colours =
        AttStringTransform(QStringLiteral("abc"), {NSRange(0, 1), NSRange(1, 2)}, {kRed});
    EXPECT_EQ(colorMap(colours), "r--");
    const NSAttributedString extra =
        AttStringTransform(QStringLiteral("abc"), {NSRange(2, 1)}, {kGrey, kRed}, {font}, {});
    EXPECT_EQ(colorMap(extra), "--g");
    // A nil colour adds nothing.
    EXPECT_EQ(colorMap(AttStringTransform(QStringLiteral("abc"), NSRange(0, 3), UIColor())), "---");
    // An emoji is two units; a range may cover either half.
    const NSAttributedString emoji = AttStringTransform(QStringLiteral("a😀"), NSRange(1, 2), kRed);
    EXPECT_EQ(colorMap(emoji), "-rr");
    // No text at all.
    EXPECT_TRUE(AttStringTransform(QString(), NSRange(0, 3), kRed).runs().empty());
}
