#include "widgets/Palette.h"

#include "platform/ui/UIColor.h"

#include <gtest/gtest.h>

namespace {

// Entries that fold two spellings of one colour: each must be the exact
// colour the screens wrote before, or a screen would shift by a shade.
TEST(PaletteTest, FoldedEntriesKeepTheColoursTheyReplaced) {
    struct Case {
        const char* what;
        UIColor entry;
        UIColor written;
    };
    const Case cases[] = {
        {"text as white 0.2", palette::text(), UIColor::colorWithRed(0.2, 0.2, 0.2)},
        {"secondary text as white 0.4", palette::secondaryText(), UIColor::colorWithWhite(0.4)},
        {"muted text as white 0.6", palette::mutedText(), UIColor::colorWithWhite(0.6)},
        {"black veil", palette::black50(), UIColor::blackColor().colorWithAlphaComponent(0.5)},
        {"white frost", palette::white95(), UIColor::whiteColor().colorWithAlphaComponent(0.95)},
        {"separator as the light grey rule", palette::separator(),
         UIColor::lightGrayColor().colorWithAlphaComponent(0.5)},
        {"pager tabs", palette::pagerTabsShade(), UIColor::lightGrayColor().colorWithAlphaComponent(0.32)},
        {"pager content", palette::pagerContentShade(),
         UIColor::darkGrayColor().colorWithAlphaComponent(0.32)},
        {"separator as the form rule", palette::separator(), UIColor::colorWithWhite(170 / 255.0, 0.5)},
        {"backdrop as the toast cover", palette::backdrop(),
         UIColor::blackColor().colorWithAlphaComponent(0.2)},
        {"link blue as the role type blue", palette::linkBlue(),
         UIColor::colorWithRed(47 / 255.0, 172 / 255.0, 230 / 255.0)},
        {"mention as the role name blue", palette::mention(),
         UIColor::colorWithRed(134 / 255.0, 189 / 255.0, 234 / 255.0)},
        {"option blue as the user name blue", palette::optionBlue(),
         UIColor::colorWithRed(0, 153 / 255.0, 1)},
        {"faint as grey 170", palette::faint(), UIColor::colorWithWhite(170 / 255.0)},
        {"faint as the system light grey", palette::faint(), UIColor::systemLightGrayColor()},
        {"warning as the form's too-long red", palette::warning(), UIColor::colorWithRed(1, 0, 0)},
        {"success as the form's long-enough green", palette::success(), UIColor::colorWithRed(0, 1, 0)},
        {"dark ink as the dark text", palette::darkInk(), UIColor::darkTextColor()},
        {"background as white", palette::background(), UIColor::colorWithWhite(1)},
        {"clear as no colour", palette::clear(), UIColor::colorWithWhite(0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.entry, c.written) << c.what;
}

}  // namespace
