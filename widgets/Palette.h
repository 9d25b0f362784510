#pragma once

#include "platform/ui/UIColor.h"

// The app's colours, named once. Widgets and screens take their colours from
// here; an RGB triple is written in this file only.
namespace palette {

// The phone's own hues, by what they are used for.
// The white ground of screens, rows and cards; also texts and icons set on
// the accent, on pictures and on dark veils.
inline UIColor background() {
    return UIColor::whiteColor();
}
// No colour: views that let what is behind them show.
inline UIColor clear() {
    return UIColor::clearColor();
}
// Full black: black titles and texts, the ground of picture viewers, the
// veils that take their strength from an alpha.
inline UIColor darkInk() {
    return UIColor::blackColor();
}
// The light grey (white 2/3): placeholders, hints, unchosen titles, thin
// rules and borders.
inline UIColor faint() {
    return UIColor::lightGrayColor();
}
// The middle grey: notes and unchosen filter tags, a disabled button.
inline UIColor dim() {
    return UIColor::grayColor();
}
// Pure red: a text over its limit, a chosen filter tag, a counted number.
inline UIColor warning() {
    return UIColor::redColor();
}
// Pure green: a text within its limit, a followed state.
inline UIColor success() {
    return UIColor::greenColor();
}
// Pure blue: a menu's moving underline and a picture's ground until it loads.
inline UIColor progressBlue() {
    return UIColor::blueColor();
}
// Orange: a pie's first slice and a highlighted bar button.
inline UIColor highlight() {
    return UIColor::orangeColor();
}
// The phone's red, tint and grey: a warned count, a more button, a quiet
// back title.
inline UIColor alertRed() {
    return UIColor::systemRedColor();
}
inline UIColor tint() {
    return UIColor::systemBlueColor();
}
inline UIColor quiet() {
    return UIColor::systemGrayColor();
}

// The accent: status strip, bars, selected titles.
inline UIColor accent() {
    return UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);
}
// The tab bar's unselected titles.
inline UIColor tabTitle() {
    return UIColor::colorWithRed(139 / 255.0, 132 / 255.0, 126 / 255.0);
}

// The honor card: a lit task star; the follow and share task buttons.
inline UIColor honorStarLit() {
    return UIColor::colorWithRed(250 / 255.0, 190 / 255.0, 40 / 255.0);
}
inline UIColor honorTaskGreen() {
    return UIColor::colorWithRed(78 / 255.0, 206 / 255.0, 154 / 255.0);
}

// Texts by their weight: the main text (white 0.2); secondary texts and the
// titles of lists (white 0.4); counts, times and hints (white 0.6); read
// texts and notes.
inline UIColor text() {
    return UIColor::colorWithWhite(51 / 255.0);
}
inline UIColor secondaryText() {
    return UIColor::colorWithWhite(102 / 255.0);
}
inline UIColor mutedText() {
    return UIColor::colorWithWhite(153 / 255.0);
}
inline UIColor paleText() {
    return UIColor::colorWithWhite(155 / 255.0);
}

// Greys by what they are for; each comment gives the white level.
// The pull-to-refresh texts and arrow (white 150).
inline UIColor pullText() {
    return UIColor::colorWithWhite(150 / 255.0);
}
// Outlined buttons' borders, table rules, an unlit star, a followed state, a missing picture (white 204).
inline UIColor outline() {
    return UIColor::colorWithWhite(204 / 255.0);
}
// A picture's ground until it loads; a count's border, the keyboard's hairline (white 230).
inline UIColor pictureGround() {
    return UIColor::colorWithWhite(230 / 255.0);
}
// The ground of lists and pages (white 241).
inline UIColor pageBackground() {
    return UIColor::colorWithWhite(241 / 255.0);
}
// The border of a bottom bar (white 239).
inline UIColor bottomBarBorder() {
    return UIColor::colorWithWhite(239 / 255.0);
}
// The lines between essence picture steps (white 135).
inline UIColor stepLine() {
    return UIColor::colorWithWhite(135 / 255.0);
}

// Black and white veils by their alpha: covers behind popups, shaded
// strips over pictures, frosted bars.
inline UIColor black10() {
    return UIColor::colorWithWhite(0, 0.1);
}
inline UIColor black25() {
    return UIColor::colorWithWhite(0, 0.25);
}
inline UIColor black40() {
    return UIColor::colorWithWhite(0, 0.4);
}
inline UIColor black50() {
    return UIColor::colorWithWhite(0, 0.5);
}
inline UIColor black80() {
    return UIColor::colorWithWhite(0, 0.8);
}
inline UIColor white20() {
    return UIColor::colorWithWhite(1, 0.2);
}
inline UIColor white25() {
    return UIColor::colorWithWhite(1, 0.25);
}
inline UIColor white50() {
    return UIColor::colorWithWhite(1, 0.5);
}
inline UIColor white70() {
    return UIColor::colorWithWhite(1, 0.7);
}
inline UIColor white95() {
    return UIColor::colorWithWhite(1, 0.95);
}
// The light grey at half strength: rules of lists and forms, the space
// strip's lines.
inline UIColor separator() {
    return UIColor::colorWithWhite(2.0 / 3.0, 0.5);
}
// A pager's tab strip and page area where a screen shades them.
inline UIColor pagerTabsShade() {
    return UIColor::colorWithWhite(2.0 / 3.0, 0.32);
}
inline UIColor pagerContentShade() {
    return UIColor::colorWithWhite(1.0 / 3.0, 0.32);
}

// The veil behind a toast, a sheet or a popup over content.
inline UIColor backdrop() {
    return UIColor::colorWithWhite(0, 0.2);
}

// The alert form: title and message texts, hairlines, button titles.
// The alert's title (white 28).
inline UIColor alertTitle() {
    return UIColor::colorWithWhite(28 / 255.0);
}
// The alert's message; the share card's button borders (white 120).
inline UIColor alertMessage() {
    return UIColor::colorWithWhite(120 / 255.0);
}
inline UIColor hairline() {
    return UIColor::colorWithRed(218 / 255.0, 218 / 255.0, 222 / 255.0);
}
inline UIColor steelBlue() {
    return UIColor::colorWithRed(70 / 255.0, 130 / 255.0, 180 / 255.0);
}

// The badge dot's red.
inline UIColor badgeRed() {
    return UIColor::colorWithRed(254 / 255.0, 72 / 255.0, 54 / 255.0);
}
// Menus and selections.
// A scrolling menu's unselected title (white 119).
inline UIColor menuTitle() {
    return UIColor::colorWithWhite(119 / 255.0);
}
// The selected item of a scrolling menu row: its title and its line.
inline UIColor selectionRed() {
    return UIColor::colorWithRed(231 / 255.0, 56 / 255.0, 32 / 255.0);
}
// The tabbed pager: the selected tab's indicator, the tab strip, the page
// area behind the pages, and the hairline under each tab.
inline UIColor pagerIndicator() {
    return UIColor::colorWithRed(178 / 255.0, 203 / 255.0, 57 / 255.0, 0.75);
}
inline UIColor pagerStrip() {
    return UIColor::colorWithWhite(234 / 255.0, 0.75);
}
inline UIColor pagerContent() {
    return UIColor::colorWithWhite(248 / 255.0, 0.75);
}
inline UIColor pagerTabBottomLine() {
    return UIColor::colorWithWhite(197 / 255.0, 0.75);
}

// The time filter: its heading, field titles and the picked date.
// The time filter's heading and field titles; option titles (white 88).
inline UIColor optionTitle() {
    return UIColor::colorWithWhite(88 / 255.0);
}
inline UIColor timeFieldBlue() {
    return UIColor::colorWithRed(51 / 255.0, 154 / 255.0, 252 / 255.0);
}

// Lists: hairlines and card borders.
// Card borders and row hairlines; a chosen honor tile (white 238).
inline UIColor cardBorder() {
    return UIColor::colorWithWhite(238 / 255.0);
}
// The lines between rows; the question page's bottom bar and the share panels (white 237).
inline UIColor rowDivider() {
    return UIColor::colorWithWhite(237 / 255.0);
}
// A mention of a user in an answer text; role names and invite titles.
inline UIColor mention() {
    return UIColor::colorWithRed(134 / 255.0, 189 / 255.0, 234 / 255.0);
}

// Asking: the album picker's camera tile, its bottom bar and the preview
// title; the green border of unchosen tags.
inline UIColor cameraTile() {
    return UIColor::colorWithRed(23 / 255.0, 24 / 255.0, 24 / 255.0);
}
inline UIColor pickerBar() {
    return UIColor::colorWithRed(34 / 255.0, 41 / 255.0, 44 / 255.0);
}
// The album picker's preview title (white 190).
inline UIColor previewTitle() {
    return UIColor::colorWithWhite(190 / 255.0);
}
inline UIColor tagGreen() {
    return UIColor::colorWithRed(65 / 255.0, 188 / 255.0, 106 / 255.0);
}
// Personal-space rows and panels: link names (also the role row's
// role-type button), hairlines, counter boxes, the header's number shadow
// and the filter's cancel title.
inline UIColor linkBlue() {
    return UIColor::colorWithRed(47 / 255.0, 172 / 255.0, 230 / 255.0);
}
// The user header's rules and counter borders (white 220).
inline UIColor profileRule() {
    return UIColor::colorWithWhite(220 / 255.0);
}
// The line under the top bar; the option panel's rule (white 221).
inline UIColor topBarLine() {
    return UIColor::colorWithWhite(221 / 255.0);
}
// A list footer's rule; the last-answer row's line (white 229).
inline UIColor footerRule() {
    return UIColor::colorWithWhite(229 / 255.0);
}
// The personal space's counter box (white 253).
inline UIColor counterBox() {
    return UIColor::colorWithWhite(253 / 255.0);
}
inline UIColor numberShadow() {
    return UIColor::colorWithRed(102 / 255.0, 51 / 255.0, 51 / 255.0);
}
inline UIColor cancelBlue() {
    return UIColor::colorWithRed(51 / 255.0, 153 / 255.0, 255 / 255.0);
}
// Answers: a mention of a user in an answer text, and the greys of the answer
// rows (hairlines, the reply card, the read text, the role strip).

// Answer rows: hairlines, the reply card, the role strip's ground.
// A row picture's border; an answer row's top line (white 222).
inline UIColor pictureBorder() {
    return UIColor::colorWithWhite(222 / 255.0);
}
// The load-more strip under replies (white 240).
inline UIColor loadMoreGround() {
    return UIColor::colorWithWhite(240 / 255.0);
}
// The role strip and the answer keyboard's ground (white 244).
inline UIColor roleStripGround() {
    return UIColor::colorWithWhite(244 / 255.0);
}
// The reply card of an answer row (white 247).
inline UIColor replyCard() {
    return UIColor::colorWithWhite(247 / 255.0);
}
// A re-answer row's card (white 249).
inline UIColor reAnswerCard() {
    return UIColor::colorWithWhite(249 / 255.0);
}
// The answer bar's placeholder: the chosen role's "@name".
inline UIColor roleMention() {
    return UIColor::colorWithRed(51 / 255.0, 102 / 255.0, 204 / 255.0);
}
// Question rows: texts read and unread, picture borders, bands and rules.
// An unread row's title (white 64).
inline UIColor unreadTitle() {
    return UIColor::colorWithWhite(64 / 255.0);
}
// News titles and tips, tags over pictures (white 90).
inline UIColor newsText() {
    return UIColor::colorWithWhite(90 / 255.0);
}
// An unread row's body text and condition (white 110).
inline UIColor unreadBody() {
    return UIColor::colorWithWhite(110 / 255.0);
}
// The role head strip's line (white 195).
inline UIColor roleStripLine() {
    return UIColor::colorWithWhite(195 / 255.0);
}
// Rules inside question and role rows (white 206).
inline UIColor rowRule() {
    return UIColor::colorWithWhite(206 / 255.0);
}
// The news pages' ground; the head of a role type's list (white 246).
inline UIColor newsGround() {
    return UIColor::colorWithWhite(246 / 255.0);
}

// The column grids: the strip between the grids and the column bar's
// chosen page button (borders and lines: cardBorder, topBarLine).
// The strip between the column grids; an avatar's border (white 236).
inline UIColor gridStrip() {
    return UIColor::colorWithWhite(236 / 255.0);
}
inline UIColor pageButtonBlue() {
    return UIColor::colorWithRed(12 / 255.0, 123 / 255.0, 198 / 255.0);
}
// The chosen-columns panel over a list, and the grey cover behind it.
inline UIColor panelWhite() {
    return UIColor::colorWithWhite(0.99, 0.98);
}
// The cover behind the chosen-columns panel (white 216).
inline UIColor panelCover() {
    return UIColor::colorWithWhite(216 / 255.0);
}
// Group and letter headers of picking screens, the bonus box (white 248).
inline UIColor groupHeader() {
    return UIColor::colorWithWhite(248 / 255.0);
}
// Column property chips: on, and the text of an off chip; the page's lines.
inline UIColor chipOn() {
    return UIColor::colorWithRed(227 / 255.0, 90 / 255.0, 81 / 255.0);
}
// The text of an off chip or tag (white 60).
inline UIColor chipOffText() {
    return UIColor::colorWithWhite(60 / 255.0);
}
inline UIColor letterHeader() {
    return UIColor::colorWithRed(196 / 255.0, 197 / 255.0, 202 / 255.0);
}

// The question row's review tip ("审核中") and its action button; a user's
// name in a row of what they did and the name typed into an impression field.
inline UIColor reviewGreen() {
    return UIColor::colorWithRed(34 / 255.0, 202 / 255.0, 56 / 255.0);
}
inline UIColor optionBlue() {
    return UIColor::colorWithRed(0 / 255.0, 153 / 255.0, 255 / 255.0);
}

// The user card: the participation count, the followed state, the chat
// pill's title; the options card's participation count.
inline UIColor participationGreen() {
    return UIColor::colorWithRed(106 / 255.0, 189 / 255.0, 64 / 255.0);
}
// The user card's followed title (white 189).
inline UIColor followedTitle() {
    return UIColor::colorWithWhite(189 / 255.0);
}
inline UIColor chatBlue() {
    return UIColor::colorWithRed(51 / 255.0, 147 / 255.0, 236 / 255.0);
}
inline UIColor partakeGreen() {
    return UIColor::colorWithRed(51 / 255.0, 153 / 255.0, 51 / 255.0);
}

// More greys: rules, cards and read texts.
// The personal space's section head titles (white 34).
inline UIColor sectionHeadTitle() {
    return UIColor::colorWithWhite(34 / 255.0);
}
// The news list's day titles (white 132).
inline UIColor dayTitle() {
    return UIColor::colorWithWhite(132 / 255.0);
}
// The intimacy panel's titles (white 138).
inline UIColor intimacyTitle() {
    return UIColor::colorWithWhite(138 / 255.0);
}
// The bonus point text (white 140).
inline UIColor bonusText() {
    return UIColor::colorWithWhite(140 / 255.0);
}
// The essence search's hint (white 152).
inline UIColor searchHint() {
    return UIColor::colorWithWhite(152 / 255.0);
}
// An intimacy row's bottom line (white 193).
inline UIColor intimacyRule() {
    return UIColor::colorWithWhite(193 / 255.0);
}
// A supported impression's count (white 203).
inline UIColor impressionSupportedNumber() {
    return UIColor::colorWithWhite(203 / 255.0);
}
// The news detail table's border (white 233).
inline UIColor newsTableBorder() {
    return UIColor::colorWithWhite(233 / 255.0);
}
// The honor pages' tip strip (white 245).
inline UIColor tipGround() {
    return UIColor::colorWithWhite(245 / 255.0);
}
// The answer page's message strip; the older personal space's rules and
// holder border.
// The older personal space's rules (white 197).
inline UIColor spaceRule() {
    return UIColor::colorWithWhite(197 / 255.0);
}
// The older option pill's holder border (white 212).
inline UIColor pillBorder() {
    return UIColor::colorWithWhite(212 / 255.0);
}
// The older option pill's divider (white 224).
inline UIColor pillDivider() {
    return UIColor::colorWithWhite(224 / 255.0);
}
// The answer page's message strip (white 225).
inline UIColor messageStrip() {
    return UIColor::colorWithWhite(225 / 255.0);
}
// Buttons that read as links: "知道了" on the badge notes, the sign-in
// card's button; the more and countdown titles of the honor pages and the
// personal space's section heads.
inline UIColor actionBlue() {
    return UIColor::colorWithRed(0, 122 / 255.0, 222 / 255.0);
}
inline UIColor moreBlue() {
    return UIColor::colorWithRed(0, 139 / 255.0, 227 / 255.0);
}
// The bonus card's "more" title; the search history's clear title.
inline UIColor detailBlue() {
    return UIColor::colorWithRed(1 / 255.0, 153 / 255.0, 1.0);
}
inline UIColor clearBlue() {
    return UIColor::colorWithRed(9 / 255.0, 126 / 255.0, 254 / 255.0);
}

// Asking: the question form's placeholder and the tips under a field
// a similar question's title.
inline UIColor formPlaceholder() {
    return UIColor::colorWithRed(204 / 255.0, 199 / 255.0, 205 / 255.0);
}
inline UIColor similarQuestionBlue() {
    return UIColor::colorWithRed(58 / 255.0, 108 / 255.0, 181 / 255.0);
}

// The essence card's bar.
inline UIColor essenceCardBar() {
    return UIColor::colorWithRed(38 / 255.0, 135 / 255.0, 235 / 255.0);
}

// The bonus point card: its number, the number's shadow and the role name.
inline UIColor bonusNumber() {
    return UIColor::colorWithRed(237 / 255.0, 18 / 255.0, 31 / 255.0);
}
inline UIColor bonusShadow() {
    return UIColor::colorWithRed(164 / 255.0, 43 / 255.0, 46 / 255.0);
}
inline UIColor bonusName() {
    return UIColor::colorWithRed(70 / 255.0, 183 / 255.0, 238 / 255.0);
}
// The share bonus picture: its red ground, gold text and the envelope flap.
inline UIColor shareBonusRed() {
    return UIColor::colorWithRed(214 / 255.0, 58 / 255.0, 46 / 255.0);
}
inline UIColor shareBonusGold() {
    return UIColor::colorWithRed(250 / 255.0, 206 / 255.0, 110 / 255.0);
}
inline UIColor shareBonusFlap() {
    return UIColor::colorWithRed(232 / 255.0, 76 / 255.0, 61 / 255.0);
}
// Intimacy: a ticked relation, the relation cell's fill, another user's row.
inline UIColor relationTicked() {
    return UIColor::colorWithRed(246 / 255.0, 223 / 255.0, 221 / 255.0);
}
inline UIColor relationFill() {
    return UIColor::colorWithRed(246 / 255.0, 250 / 255.0, 255 / 255.0);
}
inline UIColor intimacyRowBlue() {
    return UIColor::colorWithRed(198 / 255.0, 226 / 255.0, 254 / 255.0);
}

// Impressions by their standing: one the user supported, a popular one, any
// other; each a text colour and a count colour (a supported one is paleText
// over impressionSupportedNumber). The blue is also the impression section's buttons.
inline UIColor impressionPopular() {
    return UIColor::colorWithRed(255 / 255.0, 152 / 255.0, 51 / 255.0);
}
inline UIColor impressionPopularNumber() {
    return UIColor::colorWithRed(254 / 255.0, 184 / 255.0, 113 / 255.0);
}
inline UIColor impressionBlue() {
    return UIColor::colorWithRed(2 / 255.0, 139 / 255.0, 229 / 255.0);
}
inline UIColor impressionBlueNumber() {
    return UIColor::colorWithRed(78 / 255.0, 174 / 255.0, 234 / 255.0);
}
// The rank list's first three bars.
inline UIColor rankFirstBar() {
    return UIColor::colorWithRed(253 / 255.0, 136 / 255.0, 127 / 255.0);
}
inline UIColor rankSecondBar() {
    return UIColor::colorWithRed(254 / 255.0, 151 / 255.0, 120 / 255.0);
}
inline UIColor rankThirdBar() {
    return UIColor::colorWithRed(254 / 255.0, 167 / 255.0, 122 / 255.0);
}

}  // namespace palette
