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
        {"grey20 as white 0.2", palette::grey20(), UIColor::colorWithRed(0.2, 0.2, 0.2)},
        {"grey40 as white 0.4", palette::grey40(), UIColor::colorWithWhite(0.4)},
        {"grey153 as white 0.6", palette::grey153(), UIColor::colorWithWhite(0.6)},
        {"black veil", palette::black50(), UIColor::blackColor().colorWithAlphaComponent(0.5)},
        {"white frost", palette::white95(), UIColor::whiteColor().colorWithAlphaComponent(0.95)},
        {"light grey rule", palette::lightGrey50(), UIColor::lightGrayColor().colorWithAlphaComponent(0.5)},
        {"pager tabs", palette::pagerTabsShade(), UIColor::lightGrayColor().colorWithAlphaComponent(0.32)},
        {"pager content", palette::pagerContentShade(),
         UIColor::darkGrayColor().colorWithAlphaComponent(0.32)},
        {"toast cover", palette::tipCover(), UIColor::blackColor().colorWithAlphaComponent(0.2)},
        {"role type blue", palette::roleTypeBlue(),
         UIColor::colorWithRed(47 / 255.0, 172 / 255.0, 230 / 255.0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.entry, c.written) << c.what;
}

}  // namespace
