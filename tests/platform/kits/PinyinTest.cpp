/*
 * Tests the pinyin helpers: full conversion and initials of mixed text, searching a list through a
 * key function, and grouping by first letter. Each case table runs with a trace naming its input,
 * so a failure shows which text broke.
 */
#include "platform/kits/Pinyin.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Conversion {
    const char16_t* text;
    const char16_t* full;
    const char16_t* initials;
};

// convert writes each Han reading in upper case without tones and joins the syllables with no
// space; initials keeps one letter per syllable. Everything without a reading, including Latin
// letters and their case, passes through unchanged. Example: "3号" becomes "3HAO" and "3H".
TEST(Pinyin, ConvertsWithoutTonesUpperCaseJoined) {
    const Conversion cases[] = {
        {u"火影", u"HUOYING", u"HY"},
        {u"海贼王", u"HAIZEIWANG", u"HZW"},
        {u"绿", u"LV", u"L"},  // ü is written v
        {u"女", u"NV", u"N"},
        {u"abc", u"abc", u"abc"},  // no reading: unchanged, case kept
        {u"3号", u"3HAO", u"3H"},
        {u"", u"", u""},
        {u"火影 Naruto!", u"HUOYING Naruto!", u"HY Naruto!"},
        {u"兙", u"兙", u"兙"},       // a Han character without a reading stays as it is
        {u"𠀀火", u"HEHUO", u"HH"},  // beyond the basic plane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(pinyin::convert(QString::fromUtf16(c.text)), QString::fromUtf16(c.full));
        EXPECT_EQ(pinyin::initials(QString::fromUtf16(c.text)), QString::fromUtf16(c.initials));
    }
}

// A query matches the initials, the full pinyin or the plain name, in any letter case. For
// example, "zw" is found inside HZW and "nianeban" inside 3NIANEBAN. A query containing Han
// characters is only matched as a plain substring, so "影火" finds nothing, and results keep the
// list's order.
TEST(Pinyin, SearchTable) {
    const QList<QString> names = {u"火影"_s, u"海贼王"_s, u"abc"_s, u"3年E班"_s, u"Huo Dian"_s};
    auto find = [&](const QString& text) {
        return pinyin::search(
            names, [](const QString& n) { return n; }, text);
    };
    struct Case {
        QString text;
        QList<QString> found;
    } cases[] = {
        {u"hy"_s, {u"火影"_s}},                  // initials
        {u"huoying"_s, {u"火影"_s}},             // full pinyin
        {u"HUO"_s, {u"火影"_s, u"Huo Dian"_s}},  // any case, list order kept
        {u"火"_s, {u"火影"_s}},                  // Chinese text: plain contains only
        {u"影火"_s, {}},
        {u"3"_s, {u"3年E班"_s}},
        {u"nianeban"_s, {u"3年E班"_s}},
        {u"AB"_s, {u"abc"_s}},
        {u"zw"_s, {u"海贼王"_s}},
        {u"xyz"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(find(c.text), c.found);
    }
}

// Only names starting with a letter or a Han character that has a reading join a group. The names
// starting with "3" or "#" and the empty name are left out, and firstLetter gives a null string
// for such a name. Groups come out as A then H, while names inside a group keep their list order.
TEST(Pinyin, GroupsByFirstLetterInListOrder) {
    struct Type {
        QString name;
    };
    const QList<Type> types = {{u"火影"_s}, {u"abc"_s}, {u"3年E班"_s}, {u"海贼王"_s}, {u""_s}, {u"#tag"_s}};
    const auto groups = pinyin::groupByFirstLetter(types, [](const Type& t) { return t.name; });
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].title, u"A"_s);
    ASSERT_EQ(groups[0].values.size(), 1);
    EXPECT_EQ(groups[0].values[0].name, u"abc"_s);
    EXPECT_EQ(groups[1].title, u"H"_s);
    ASSERT_EQ(groups[1].values.size(), 2);
    EXPECT_EQ(groups[1].values[0].name, u"火影"_s);
    EXPECT_EQ(groups[1].values[1].name, u"海贼王"_s);
    EXPECT_TRUE(pinyin::firstLetter(u"3年E班"_s).isNull());
}

}  // namespace
