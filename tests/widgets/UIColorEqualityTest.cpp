/*
 * Checks that UIColorEquality::isEqualToColor treats a grey made with colorWithWhite as equal to
 * the RGB colour with all three channels at that level and the same alpha, and compares other
 * colours channel by channel. Each pair is checked in both argument orders, so the result must not
 * depend on which colour comes first. An RGB colour whose channels only average to the grey, or a
 * difference of one 255th step in a channel or in alpha, counts as unequal.
 */
#include "platform/ui/UIColor.h"
#include "widgets/Palette.h"
#include "widgets/UIColorEquality.h"

#include <gtest/gtest.h>
#include <QtCore/QString>

TEST(UIColorEqualityTest, GreysMeetTheirRgbFormOtherColoursCompareAsGiven) {
    struct Case {
        const char* what;
        UIColor a;
        UIColor b;
        bool equal;
    };
    // Most cases hold one thing fixed and change one other, so a failure names the rule that
    // broke: alpha, a single step, average against equal channels, or a colour with no value.
    const Case cases[] = {
        {"grey and the same RGB", UIColor::colorWithWhite(234 / 255.0, 0.75),
         UIColor::colorWithRed(234 / 255.0, 234 / 255.0, 234 / 255.0, 0.75), true},
        {"RGB and the same grey", UIColor::colorWithRed(0.5, 0.5, 0.5), UIColor::colorWithWhite(0.5), true},
        {"grey, other alpha", UIColor::colorWithWhite(0.5, 1), UIColor::colorWithWhite(0.5, 0.75), false},
        {"grey, one step lighter", UIColor::colorWithWhite(248 / 255.0), UIColor::colorWithWhite(249 / 255.0),
         false},
        {"grey against a colour of that average", UIColor::colorWithWhite(0.5),
         UIColor::colorWithRed(0.4, 0.5, 0.6), false},
        {"same colour", palette::pagerIndicator(),
         UIColor::colorWithRed(178 / 255.0, 203 / 255.0, 57 / 255.0, 0.75), true},
        {"colour, one channel off", UIColor::colorWithRed(178 / 255.0, 203 / 255.0, 57 / 255.0),
         UIColor::colorWithRed(178 / 255.0, 203 / 255.0, 58 / 255.0), false},
        {"HSV-held colour and its RGB", UIColor(QColor::fromHsv(0, 255, 255)), UIColor::redColor(), true},
        {"clear and transparent black", UIColor::clearColor(), UIColor::colorWithRed(0, 0, 0, 0), true},
        {"clear and transparent white", UIColor::clearColor(), UIColor::colorWithWhite(1, 0), false},
        {"no colour and clear", UIColor(), UIColor::clearColor(), false},
        {"no colour twice", UIColor(), UIColor(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIColorEquality::isEqualToColor(c.a, c.b), c.equal) << c.what;
        // The reversed call catches a comparison that only converts the first argument to RGB,
        // such as grey against RGB passing but RGB against grey failing.
        EXPECT_EQ(UIColorEquality::isEqualToColor(c.b, c.a), c.equal) << c.what << " (reversed)";
    }
}
