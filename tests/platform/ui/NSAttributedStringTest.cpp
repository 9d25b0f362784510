/*
 * Checks how an attributed string keeps attribute spans over UTF-16 ranges: a later addition
 * overrides only its own attribute where ranges overlap, out-of-range ranges are clamped or
 * ignored, and spans shift, split or carry over under delete, replace, append and insert. It also
 * covers removing one attribute versus setting the whole set, taking substrings, and the
 * single-character form of an attachment. Runs are the string's maximal ranges of equal
 * attributes.
 */
#include "platform/ui/NSAttributedString.h"

#include <gtest/gtest.h>

namespace {

const UIColor kRed = UIColor::redColor();
const UIColor kGrey = UIColor::colorWithWhite(0.4);

// Returns a default UIColor, which the tests treat as nil, when the unit has no foreground colour.
UIColor colorAt(const NSAttributedString& s, qsizetype i) {
    const auto a = s.attributesAtIndex(i);
    return a.foregroundColor ? *a.foregroundColor : UIColor();
}

}  // namespace

TEST(NSAttributedStringTest, LaterAttributesWinWhereRangesOverlap) {
    NSAttributedString s(QStringLiteral("0123456789"));
    s.addForegroundColor(kGrey, NSRange(0, 10));
    s.addForegroundColor(kRed, NSRange(2, 3));
    s.addFont(UIFont::systemFontOfSize(20), NSRange(0, 4));
    EXPECT_EQ(colorAt(s, 0), kGrey);
    EXPECT_EQ(colorAt(s, 2), kRed);
    EXPECT_EQ(colorAt(s, 4), kRed);
    EXPECT_EQ(colorAt(s, 5), kGrey);
    // A font added later does not disturb the colours under it.
    EXPECT_EQ(s.attributesAtIndex(3).font, UIFont::systemFontOfSize(20));
    EXPECT_EQ(colorAt(s, 3), kRed);
    // Units 2 and 3 share red and the 20-point font, but unit 4 is red without the font, so the
    // effective range at 2 is (2,2).
    NSRange effective;
    s.attributesAtIndex(2, &effective);
    EXPECT_EQ(effective, NSRange(2, 2));
    const auto runs = s.runs();
    // The runs are grey+font 0–1, red+font 2–3, red 4, grey 5–9: four in all, the last being
    // (5,5).
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.back().range, NSRange(5, 5));
}

TEST(NSAttributedStringTest, RangesAreClampedAndEmptyOnesSkipped) {
    struct Case {
        NSRange range;
        NSRange applied;  // (0,0) = nothing
    } cases[] = {
        {{8, 10}, {8, 2}},          // past the end: cut
        {{10, 3}, {0, 0}},          // at the end: nothing
        {{42, 1}, {0, 0}},          // beyond: nothing
        {{3, 0}, {0, 0}},           // empty
        {{-2, 4}, {0, 2}},          // before the start: cut
        {{0, 1LL << 62}, {0, 10}},  // huge length: no overflow
        {{5, -3}, {0, 0}},
    };
    // Each case starts from a fresh ten-unit string; for example (-2,4) covers -2 to 1 and is cut
    // to (0,2), while a negative length applies nothing.
    for (const Case& c : cases) {
        NSAttributedString s(QStringLiteral("0123456789"));
        s.addForegroundColor(kRed, c.range);
        const auto runs = s.runs();
        // Keeps the last coloured run; it stays default-constructed when none is coloured, which
        // the cases write as (0,0).
        NSRange colored;
        for (const auto& r : runs)
            if (r.attributes.foregroundColor) colored = r.range;
        EXPECT_EQ(colored, c.applied) << c.range.location << "," << c.range.length;
        s.deleteCharacters(c.range);  // never throws either
    }
}

TEST(NSAttributedStringTest, EditingShiftsTheSpans) {
    NSAttributedString s(QStringLiteral("ab红cd"));
    s.addForegroundColor(kRed, NSRange(2, 1));
    s.addLink(QVariantMap{{QStringLiteral("k"), 1}}, NSRange(3, 2));

    // Deleting unit 0 from the copy shifts its spans left by one: red moves to 1 and the link to
    // 2–3, while the source keeps its own.
    NSAttributedString copy = s.mutableCopy();
    copy.deleteCharacters(NSRange(0, 1));  // the copy is independent
    EXPECT_EQ(s.string(), QStringLiteral("ab红cd"));
    EXPECT_EQ(copy.string(), QStringLiteral("b红cd"));
    EXPECT_EQ(colorAt(copy, 1), kRed);
    EXPECT_TRUE(copy.attributesAtIndex(2).link.has_value());
    EXPECT_FALSE(copy.attributesAtIndex(0).link.has_value());

    // Replacing keeps the length: the new units take the first replaced one's
    // attributes.
    NSAttributedString r = s;
    // The one replaced unit at 2 gives its red to the one new unit; equality below then compares
    // both the text and every span.
    r.replaceCharacters(NSRange(2, 1), QStringLiteral("绿"));
    EXPECT_EQ(r.string(), QStringLiteral("ab绿cd"));
    EXPECT_EQ(colorAt(r, 2), kRed);
    EXPECT_EQ(r, [&] {
        NSAttributedString e(QStringLiteral("ab绿cd"));
        e.addForegroundColor(kRed, NSRange(2, 1));
        e.addLink(QVariantMap{{QStringLiteral("k"), 1}}, NSRange(3, 2));
        return e;
    }());

    // Appending attributed text keeps its own attributes only.
    NSAttributedString tail(QStringLiteral("!!"));
    tail.addUnderline(NSUnderlineStyle::single, NSRange(0, 2));
    // The result is 5 + 2 = 7 units; unit 5 gets no link even though the preceding d had one.
    r.appendAttributedString(tail);
    EXPECT_EQ(r.length(), 7);
    EXPECT_FALSE(r.attributesAtIndex(5).link.has_value());
    EXPECT_EQ(r.attributesAtIndex(6).underlineStyle, NSUnderlineStyle::single);
    // Appending plain text continues the last unit's look.
    r.appendString(QStringLiteral("?"));
    EXPECT_EQ(r.attributesAtIndex(7).underlineStyle, NSUnderlineStyle::single);

    // Inserting attributed text inside a span splits it around the new text.
    NSAttributedString i = s;
    // Inserting at 4 puts XY between c and d: the link still covers c at 3 and d, now at 6, but
    // not 4–5.
    i.insertAttributedString(NSAttributedString(QStringLiteral("XY")), 4);
    EXPECT_EQ(i.string(), QStringLiteral("ab红cXYd"));
    EXPECT_TRUE(i.attributesAtIndex(3).link.has_value());
    EXPECT_FALSE(i.attributesAtIndex(4).link.has_value());
    EXPECT_TRUE(i.attributesAtIndex(6).link.has_value());
}

TEST(NSAttributedStringTest, RemoveAndSetAttributesKeepOthers) {
    NSAttributedString s(QStringLiteral("abcdef"));
    s.addForegroundColor(kRed, NSRange(0, 6));
    s.addUnderline(NSUnderlineStyle::single, NSRange(0, 6));
    // Only the colour is removed, and only on units 2–3; the underline stays across the whole
    // string.
    s.removeAttribute(NSAttributedString::Key::foregroundColor, NSRange(2, 2));
    EXPECT_EQ(colorAt(s, 1), kRed);
    EXPECT_TRUE(colorAt(s, 2).isNil());
    EXPECT_EQ(colorAt(s, 4), kRed);
    EXPECT_TRUE(s.attributesAtIndex(2).underlineStyle.has_value());

    NSTextAttributes grey;
    grey.foregroundColor = kGrey;
    // Setting replaces the whole attribute set on units 4–5, so the underline there is gone.
    s.setAttributes(grey, NSRange(4, 2));
    EXPECT_EQ(colorAt(s, 5), kGrey);
    EXPECT_FALSE(s.attributesAtIndex(5).underlineStyle.has_value());
    // The range (3,10) is clamped to the end, giving def; d had its colour removed and f is grey.
    const auto sub = s.attributedSubstring(NSRange(3, 10));
    EXPECT_EQ(sub.string(), QStringLiteral("def"));
    EXPECT_TRUE(colorAt(sub, 0).isNil());
    EXPECT_EQ(colorAt(sub, 2), kGrey);
}

TEST(NSAttributedStringTest, AttachmentIsOneObjectCharacter) {
    NSTextAttachment att;
    // A 10×20-point image at scale 2 has 20×40 pixels; with the attachment's scale at 1 its layout
    // bounds become 20×40.
    att.image = UIImage::imageWithColor(Qt::red, CGSize(10, 20), 2);
    att.scale = 1;  // shown at twice its point size
    const auto s = NSAttributedString::withAttachment(att);
    EXPECT_EQ(s.string(), QString(QChar(0xFFFC)));
    ASSERT_TRUE(s.attributesAtIndex(0).attachment.has_value());
    EXPECT_EQ(s.attributesAtIndex(0).attachment->layoutBounds(), CGRect(0, 0, 20, 40));
    // Explicit bounds override the image-derived size and are kept as given, including the
    // negative y origin.
    att.bounds = CGRect(0, -4, 16, 16);
    EXPECT_EQ(att.layoutBounds(), CGRect(0, -4, 16, 16));
}
