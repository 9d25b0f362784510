/*
 * Checks that the palette's shared colours equal the colours the screens spelled out inline. The
 * first test compares each entry with its old spelling as UIColor values. The second compares each
 * role grey, converted to a QColor, with an opaque grey of one 8-bit level. Every table row
 * carries a label streamed into the failure message, so a broken entry is named.
 */
#include "widgets/Palette.h"

#include "platform/ui/UIColor.h"

#include <gtest/gtest.h>
#include <QColor>

namespace {

// Entries that fold two spellings of one colour: each must be the exact
// colour the screens wrote before, or a screen would shift by a shade.
TEST(PaletteTest, FoldedEntriesKeepTheColoursTheyReplaced) {
    struct Case {
        // Names the entry and the spelling it replaced, printed when the pair differs.
        const char* what;
        UIColor entry;
        UIColor written;
    };
    // separator and faint each appear twice: since both rows must pass, the two spellings of each
    // must also be equal to each other, e.g. white 170/255 and the system light grey.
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
    // UIColor equality is used here, so alpha counts as well, as in the black veil at 0.5.
    for (const Case& c : cases) EXPECT_EQ(c.entry, c.written) << c.what;
}

// The greys named by their role: each keeps the exact white level it had
// when it was named by that level.
TEST(PaletteTest, RoleGreysKeepTheirWhiteLevels) {
    struct Case {
        // Role name printed on failure.
        const char* what;
        UIColor entry;
        // One 8-bit level, 0 to 255, shared by red, green and blue.
        int white;
    };
    // The levels differ from one another only by role; e.g. menuTitle must read 119 and alertTitle
    // 28.
    const Case cases[] = {
        {"outline", palette::outline(), 204},
        {"pageBackground", palette::pageBackground(), 241},
        {"rowDivider", palette::rowDivider(), 237},
        {"cardBorder", palette::cardBorder(), 238},
        {"unreadTitle", palette::unreadTitle(), 64},
        {"pictureGround", palette::pictureGround(), 230},
        {"newsGround", palette::newsGround(), 246},
        {"roleStripGround", palette::roleStripGround(), 244},
        {"pictureBorder", palette::pictureBorder(), 222},
        {"unreadBody", palette::unreadBody(), 110},
        {"groupHeader", palette::groupHeader(), 248},
        {"replyCard", palette::replyCard(), 247},
        {"gridStrip", palette::gridStrip(), 236},
        {"rowRule", palette::rowRule(), 206},
        {"followedTitle", palette::followedTitle(), 189},
        {"newsText", palette::newsText(), 90},
        {"bottomBarBorder", palette::bottomBarBorder(), 239},
        {"pullText", palette::pullText(), 150},
        {"alertMessage", palette::alertMessage(), 120},
        {"optionTitle", palette::optionTitle(), 88},
        {"alertTitle", palette::alertTitle(), 28},
        {"loadMoreGround", palette::loadMoreGround(), 240},
        {"topBarLine", palette::topBarLine(), 221},
        {"profileRule", palette::profileRule(), 220},
        {"intimacyTitle", palette::intimacyTitle(), 138},
        {"chipOffText", palette::chipOffText(), 60},
        {"reAnswerCard", palette::reAnswerCard(), 249},
        {"tipGround", palette::tipGround(), 245},
        {"footerRule", palette::footerRule(), 229},
        {"panelCover", palette::panelCover(), 216},
        {"bonusText", palette::bonusText(), 140},
        {"stepLine", palette::stepLine(), 135},
        {"menuTitle", palette::menuTitle(), 119},
        {"sectionHeadTitle", palette::sectionHeadTitle(), 34},
        {"counterBox", palette::counterBox(), 253},
        {"newsTableBorder", palette::newsTableBorder(), 233},
        {"messageStrip", palette::messageStrip(), 225},
        {"pillDivider", palette::pillDivider(), 224},
        {"pillBorder", palette::pillBorder(), 212},
        {"impressionSupportedNumber", palette::impressionSupportedNumber(), 203},
        {"spaceRule", palette::spaceRule(), 197},
        {"roleStripLine", palette::roleStripLine(), 195},
        {"intimacyRule", palette::intimacyRule(), 193},
        {"previewTitle", palette::previewTitle(), 190},
        {"searchHint", palette::searchHint(), 152},
        {"dayTitle", palette::dayTitle(), 132},
    };
    // QColor(r, g, b) is opaque, so an entry passes only when it converts to that grey at full
    // alpha.
    for (const Case& c : cases) EXPECT_EQ(c.entry.toQColor(), QColor(c.white, c.white, c.white)) << c.what;
}

}  // namespace
