#pragma once

#include "platform/geometry/CGFloat.h"
#include "platform/ui/UIFont.h"

// The app's text sizes, named by what the text is: a screen asks for the
// size of a caption or a row title, and the point size is written here only.
namespace textsize {

// Running text, from the smallest note up.
constexpr CGFloat micro = 8;      // a stale mark inside a small tag
constexpr CGFloat badge = 10;     // badges, tiny counts and tags
constexpr CGFloat tag = 11;       // tags over pictures, small hints
constexpr CGFloat caption = 12;   // times, counts and notes under a text
constexpr CGFloat footnote = 13;  // secondary lines of a row
constexpr CGFloat body = 14;      // the common text of rows and pages
constexpr CGFloat callout = 15;   // names, buttons and main lines of a row
constexpr CGFloat subhead = 16;   // headings of sections and bars
constexpr CGFloat headline = 17;  // screen and panel headings
constexpr CGFloat title = 18;     // titles of popups and cards

// Titles.
constexpr CGFloat rowTitle = 19;      // a question row's title
constexpr CGFloat largeTitle = 20;    // big titles and stressed words
constexpr CGFloat profileName = 21;   // a user's name on a space header
constexpr CGFloat bannerTitle = 22;   // a section banner's title
constexpr CGFloat pageTitle = 24;     // a picture tile's big title
constexpr CGFloat notice = 25;        // a whole-page note
constexpr CGFloat displayTitle = 28;  // a popup's big line

// Figures: big numbers on cards and headers.
constexpr CGFloat figure = 30;
constexpr CGFloat largeFigure = 32;
constexpr CGFloat heroFigure = 35;
constexpr CGFloat amountFigure = 40;
constexpr CGFloat giantFigure = 50;

}  // namespace textsize

// The system font at each named size; bold where a screen stresses it.
namespace textfont {

inline UIFont micro() {
    return UIFont::systemFontOfSize(textsize::micro);
}
inline UIFont badge() {
    return UIFont::systemFontOfSize(textsize::badge);
}
inline UIFont tag() {
    return UIFont::systemFontOfSize(textsize::tag);
}
inline UIFont caption() {
    return UIFont::systemFontOfSize(textsize::caption);
}
inline UIFont footnote() {
    return UIFont::systemFontOfSize(textsize::footnote);
}
inline UIFont body() {
    return UIFont::systemFontOfSize(textsize::body);
}
inline UIFont callout() {
    return UIFont::systemFontOfSize(textsize::callout);
}
inline UIFont subhead() {
    return UIFont::systemFontOfSize(textsize::subhead);
}
inline UIFont headline() {
    return UIFont::systemFontOfSize(textsize::headline);
}
inline UIFont title() {
    return UIFont::systemFontOfSize(textsize::title);
}
inline UIFont rowTitle() {
    return UIFont::systemFontOfSize(textsize::rowTitle);
}
inline UIFont largeTitle() {
    return UIFont::systemFontOfSize(textsize::largeTitle);
}
inline UIFont profileName() {
    return UIFont::systemFontOfSize(textsize::profileName);
}
inline UIFont bannerTitle() {
    return UIFont::systemFontOfSize(textsize::bannerTitle);
}
inline UIFont pageTitle() {
    return UIFont::systemFontOfSize(textsize::pageTitle);
}
inline UIFont notice() {
    return UIFont::systemFontOfSize(textsize::notice);
}
inline UIFont figure() {
    return UIFont::systemFontOfSize(textsize::figure);
}
inline UIFont largeFigure() {
    return UIFont::systemFontOfSize(textsize::largeFigure);
}
inline UIFont heroFigure() {
    return UIFont::systemFontOfSize(textsize::heroFigure);
}
inline UIFont giantFigure() {
    return UIFont::systemFontOfSize(textsize::giantFigure);
}

inline UIFont boldCaption() {
    return UIFont::boldSystemFontOfSize(textsize::caption);
}
inline UIFont boldFootnote() {
    return UIFont::boldSystemFontOfSize(textsize::footnote);
}
inline UIFont boldSubhead() {
    return UIFont::boldSystemFontOfSize(textsize::subhead);
}
inline UIFont boldHeadline() {
    return UIFont::boldSystemFontOfSize(textsize::headline);
}
inline UIFont boldTitle() {
    return UIFont::boldSystemFontOfSize(textsize::title);
}
inline UIFont boldLargeFigure() {
    return UIFont::boldSystemFontOfSize(textsize::largeFigure);
}
inline UIFont boldAmountFigure() {
    return UIFont::boldSystemFontOfSize(textsize::amountFigure);
}

}  // namespace textfont
