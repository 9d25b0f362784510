/*
 * Tests string helpers and a random picker. AppendString joins id lists. Five counting functions
 * are checked row by row over UTF-16 units. ContentSize measures wrapped text in a font given as
 * an object or by name. StringPassword digests text as lowercase hex.
 * ArrayRandom::randomObjectsWithMaxCount draws from a list, with or without repeats, using a
 * seeded Random.
 */
#include "widgets/helpers/ArrayRandom.h"
#include "widgets/helpers/StringExtension.h"
#include "widgets/helpers/StringPassword.h"

#include "platform/ui/UIFont.h"

#include <gtest/gtest.h>
#include <QtCore/QSet>

using namespace StringExtension;

TEST(AppendString, JoinsIdListsForRequests) {
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(AppendString({"12", "34", "56"}, comma), "12,34,56");
    EXPECT_EQ(AppendString({"a"}, comma), "a");
    EXPECT_EQ(AppendString({"a", "b"}, comma), "a,b");
    EXPECT_EQ(AppendString({"a", "b"}, QString()), "ab");
    // An empty element still gets its separators on both sides.
    EXPECT_EQ(AppendString({"a", "", "b"}, comma), "a,,b");
    // No elements: an empty value, never an absent one.
    EXPECT_EQ(AppendString({}, comma), "");
    EXPECT_FALSE(AppendString({}, comma).isNull());
    EXPECT_FALSE(AppendString({}, QString()).isNull());
}

struct CountCase {
    const char16_t* text;
    qsizetype words;       // wordCountOfString
    qsizetype chinese;     // chineseCountOfString
    qsizetype characters;  // characterCountOfString
    qsizetype bytes;       // StringConvertStandardCharToInt
    qsizetype editor;      // countWordWithString
};

// gtest calls this to show a row's text in failure messages.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.text).toStdString();
}

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, InUtf16Units) {
    const CountCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(wordCountOfString(text), c.words);
    EXPECT_EQ(chineseCountOfString(text), c.chinese);
    EXPECT_EQ(characterCountOfString(text), c.characters);
    EXPECT_EQ(StringConvertStandardCharToInt(text), c.bytes);
    EXPECT_EQ(countWordWithString(text), c.editor);
}

// The rows fit these rules: chinese counts UTF-16 units in U+4E00 to U+9FA5, characters counts the
// other units, and bytes adds one for each non-zero byte of a unit. For example "ab中" gives 3
// units, 1 in the block, 2 others, and 1 + 1 + 2 = 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Counts,
    ::testing::Values(CountCase{u"", 0, 0, 0, 0, 0}, CountCase{u"ab中", 3, 1, 2, 4, 2},
                      // U+1F600: two surrogates, D83D (2 bytes) and DE00 (1).
                      CountCase{u"😀", 2, 0, 2, 3, 2},
                      CountCase{u"一", 1, 1, 0, 1, 1},    // U+4E00: zero low byte
                      CountCase{u"龥龦", 2, 1, 1, 4, 2},  // U+9FA5 is the block's last
                      CountCase{u"   ", 3, 0, 3, 3, 0},   // blanks only
                      CountCase{u"\t \t", 3, 0, 3, 3, 0}, CountCase{u"a", 1, 0, 1, 1, 1},
                      CountCase{u"ab", 2, 0, 2, 2, 1}, CountCase{u"abc", 3, 0, 3, 3, 2},
                      CountCase{u"中a", 2, 1, 1, 3, 2}, CountCase{u"中 a", 3, 1, 2, 4, 2},
                      CountCase{u"一二三abc 😀", 9, 3, 6, 12, 7},
                      CountCase{u"é\n", 2, 0, 2, 2, 2},     // a line break is not blank
                      CountCase{u"。、", 2, 0, 2, 4, 2}));  // CJK punctuation is outside the block

TEST(ContentSize, MeasuresWrappedTextInTheFont) {
    // Asserted first, so no measurement runs against a font that failed to load.
    ASSERT_TRUE(UIFont::loadSystemFont());
    const UIFont font = UIFont::systemFontOfSize(14);
    const QString ten = QStringLiteral("一二三四五六七八九十");
    // An ideograph advances one em: one line of 140 points.
    const CGSize wide = ContentSize(ten, {1000, 1000}, font, 0);
    // Ten ideographs at one em each in a 14-point font: 10 × 14 = 140.
    EXPECT_DOUBLE_EQ(wide.width, 140);
    EXPECT_GT(wide.height, 14);
    // Half the width: two lines.
    const CGSize narrow = ContentSize(ten, {70, 1000}, font, 0);
    EXPECT_LE(narrow.width, 70);
    // 70 points holds five 14-point ideographs per line, so the ten wrap onto exactly two lines.
    EXPECT_NEAR(narrow.height, 2 * wide.height, 0.01);
    // The line-break mode does not change the measure.
    EXPECT_EQ(ContentSize(ten, {70, 1000}, font, 4), narrow);
    EXPECT_EQ(ContentSize(QString(), {70, 1000}, font, 0).width, 0);
}

TEST(ContentSize, ByFontName) {
    const QString text = QStringLiteral("热门 tags, 十个字");
    const CGSize system = ContentSize(text, {120, 500}, UIFont::systemFontOfSize(16), 0);
    // An empty font name measures in the system font.
    EXPECT_EQ(ContentSize(text, {120, 500}, QString(), 16, 0), system);
    // A name no font answers to measures in the system font rather than failing.
    EXPECT_EQ(ContentSize(text, {120, 500}, QStringLiteral("NoSuchFont"), 16, 0), system);
    EXPECT_EQ(ContentSize(text, {120, 500}, UIFont::systemFontFamily(), 16, 0), system);
    // At a larger size the same text needs more height.
    EXPECT_GT(ContentSize(text, {120, 500}, QString(), 20, 0).height, system.height);
}

TEST(StringPassword, DigestsAsLowerCaseHex) {
    // The expected values are the standard MD5 and SHA-1 digests of these inputs, written as
    // lowercase hex.
    EXPECT_EQ(StringPassword::md5(QString()), "d47674ac2c7e54972b55dccb0338e717");
    EXPECT_EQ(StringPassword::md5(QStringLiteral("abc")), "9098b617171e5464c43a69093fed6963");
    EXPECT_EQ(StringPassword::md5(QStringLiteral("The quick brown fox jumps over the lazy dog")),
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(StringPassword::sha1(QStringLiteral("abc")), "a9d6c8324dd7c13bf798e82164c14c0bfe27f39f");
    EXPECT_EQ(StringPassword::sha1(QString()), "da65b2d789c8e4755ffccaefdd482ef14ac16e40");
    // The whole text is digested: nothing after a U+0000 is lost.
    const QString withZero = QString::fromUtf16(u"a\0b", 3);
    EXPECT_NE(StringPassword::md5(withZero), StringPassword::md5(QStringLiteral("a")));
    // The character after the zero also changes the digest.
    EXPECT_NE(StringPassword::md5(withZero), StringPassword::md5(QString::fromUtf16(u"a\0c", 3)));
}

TEST(RandomObjects, WithoutRepeatsStopsAtTheDistinctElements) {
    // A fixed seed makes the draws repeatable from run to run.
    Random random(7);
    const QStringList list{"a", "b", "a", "c", "b"};
    for (int round = 0; round < 50; ++round) {
        // Without repeats, asking for 10 from a list with 3 distinct values gives exactly those 3,
        // each once.
        const auto picked = ArrayRandom::randomObjectsWithMaxCount(list, 10, false, random);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->size(), 3);
        EXPECT_EQ(QSet<QString>(picked->begin(), picked->end()), (QSet<QString>{"a", "b", "c"}));
    }
    const auto two = ArrayRandom::randomObjectsWithMaxCount(list, 2, false, random);
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->size(), 2);
    EXPECT_NE(two->at(0), two->at(1));
}

TEST(RandomObjects, WithRepeatsAndEdges) {
    Random random(11);
    const QList<int> list{1, 2, 3};
    // With repeats the result can be longer than the list, and every element still comes from it.
    const auto many = ArrayRandom::randomObjectsWithMaxCount(list, 20, true, random);
    ASSERT_TRUE(many.has_value());
    EXPECT_EQ(many->size(), 20);
    for (int v : *many) EXPECT_TRUE(list.contains(v));
    // An empty list gives no value at all, with or without repeats.
    EXPECT_FALSE(ArrayRandom::randomObjectsWithMaxCount(QList<int>{}, 3, true, random).has_value());
    EXPECT_FALSE(ArrayRandom::randomObjectsWithMaxCount(QList<int>{}, 3, false, random).has_value());
    // A zero or negative count gives an empty list, not an absent one.
    EXPECT_TRUE(ArrayRandom::randomObjectsWithMaxCount(list, 0, false, random)->isEmpty());
    EXPECT_TRUE(ArrayRandom::randomObjectsWithMaxCount(list, -1, true, random)->isEmpty());
    // Every element can come first.
    QSet<int> firsts;
    // Over 200 single draws, each of the three elements is picked first at least once.
    for (int i = 0; i < 200; ++i)
        firsts.insert(ArrayRandom::randomObjectsWithMaxCount(list, 1, false, random)->at(0));
    EXPECT_EQ(firsts, (QSet<int>{1, 2, 3}));
}
