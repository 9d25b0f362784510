#pragma once

#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyle.h"

// The app's shared text looks, named once: a colour word and the point size
// of the system font. A screen uses one of these where its text looks like
// another screen's, so the same look is written in one place.
namespace textstyle {

// Ink: the main text colour (grey51).
inline TextStyle ink12() {
    return TextStyle(textsize::caption, palette::grey51());
}
inline TextStyle ink13() {
    return TextStyle(textsize::footnote, palette::grey51());
}
inline TextStyle ink14() {
    return TextStyle(textsize::body, palette::grey51());
}
inline TextStyle ink15() {
    return TextStyle(textsize::callout, palette::grey51());
}
inline TextStyle ink16() {
    return TextStyle(textsize::subhead, palette::grey51());
}
inline TextStyle ink17() {
    return TextStyle(textsize::headline, palette::grey51());
}
inline TextStyle ink18() {
    return TextStyle(textsize::title, palette::grey51());
}
inline TextStyle ink20() {
    return TextStyle(textsize::largeTitle, palette::grey51());
}
inline TextStyle ink28() {
    return TextStyle(textsize::displayTitle, palette::grey51());
}

// Soft: secondary texts and titles of lists (grey102).
inline TextStyle soft12() {
    return TextStyle(textsize::caption, palette::grey102());
}
inline TextStyle soft13() {
    return TextStyle(textsize::footnote, palette::grey102());
}
inline TextStyle soft14() {
    return TextStyle(textsize::body, palette::grey102());
}
inline TextStyle soft15() {
    return TextStyle(textsize::callout, palette::grey102());
}
inline TextStyle soft17() {
    return TextStyle(textsize::headline, palette::grey102());
}
inline TextStyle soft18() {
    return TextStyle(textsize::title, palette::grey102());
}

// Muted: counts, times and hints (grey153).
inline TextStyle muted12() {
    return TextStyle(textsize::caption, palette::grey153());
}
inline TextStyle muted14() {
    return TextStyle(textsize::body, palette::grey153());
}
inline TextStyle muted15() {
    return TextStyle(textsize::callout, palette::grey153());
}
inline TextStyle muted18() {
    return TextStyle(textsize::title, palette::grey153());
}

// Pale: read texts and notes (grey155).
inline TextStyle pale13() {
    return TextStyle(textsize::footnote, palette::grey155());
}
inline TextStyle pale14() {
    return TextStyle(textsize::body, palette::grey155());
}
inline TextStyle pale15() {
    return TextStyle(textsize::callout, palette::grey155());
}

// Slate: small tags over pictures (grey90).
inline TextStyle slate11() {
    return TextStyle(textsize::tag, palette::grey90());
}

// Inverse: white text on the accent, on pictures and on dark veils.
inline TextStyle inverse12() {
    return TextStyle(textsize::caption, UIColor::whiteColor());
}
inline TextStyle inverse13() {
    return TextStyle(textsize::footnote, UIColor::whiteColor());
}
inline TextStyle inverse14() {
    return TextStyle(textsize::body, UIColor::whiteColor());
}
inline TextStyle inverse15() {
    return TextStyle(textsize::callout, UIColor::whiteColor());
}
inline TextStyle inverse16() {
    return TextStyle(textsize::subhead, UIColor::whiteColor());
}
inline TextStyle inverse20() {
    return TextStyle(textsize::largeTitle, UIColor::whiteColor());
}

// Accent: counts, states and actions in the accent colour.
inline TextStyle accent10() {
    return TextStyle(textsize::badge, palette::accent());
}
inline TextStyle accent12() {
    return TextStyle(textsize::caption, palette::accent());
}
inline TextStyle accent13() {
    return TextStyle(textsize::footnote, palette::accent());
}
inline TextStyle accent14() {
    return TextStyle(textsize::body, palette::accent());
}
inline TextStyle accent15() {
    return TextStyle(textsize::callout, palette::accent());
}
inline TextStyle accent30() {
    return TextStyle(textsize::figure, palette::accent());
}

// Light: the light grey of placeholders and empty states.
inline TextStyle light13() {
    return TextStyle(textsize::footnote, UIColor::lightGrayColor());
}
inline TextStyle light14() {
    return TextStyle(textsize::body, UIColor::lightGrayColor());
}
inline TextStyle light15() {
    return TextStyle(textsize::callout, UIColor::lightGrayColor());
}
inline TextStyle light20() {
    return TextStyle(textsize::largeTitle, UIColor::lightGrayColor());
}

// Black.
inline TextStyle black14() {
    return TextStyle(textsize::body, UIColor::blackColor());
}
inline TextStyle black15() {
    return TextStyle(textsize::callout, UIColor::blackColor());
}

// Grey: the middle grey.
inline TextStyle grey12() {
    return TextStyle(textsize::caption, UIColor::grayColor());
}

// Link: "more" titles in blue.
inline TextStyle link15() {
    return TextStyle(textsize::callout, palette::moreBlue());
}

}  // namespace textstyle
