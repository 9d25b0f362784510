#pragma once

#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyle.h"

// The app's shared text looks, named once: a colour word and the point size
// of the system font. A screen uses one of these where its text looks like
// another screen's, so the same look is written in one place.
namespace textstyle {

// Ink: the main text colour (text).
inline TextStyle ink12() {
    return TextStyle(textsize::caption, palette::text());
}
inline TextStyle ink13() {
    return TextStyle(textsize::footnote, palette::text());
}
inline TextStyle ink14() {
    return TextStyle(textsize::body, palette::text());
}
inline TextStyle ink15() {
    return TextStyle(textsize::callout, palette::text());
}
inline TextStyle ink16() {
    return TextStyle(textsize::subhead, palette::text());
}
inline TextStyle ink17() {
    return TextStyle(textsize::headline, palette::text());
}
inline TextStyle ink18() {
    return TextStyle(textsize::title, palette::text());
}
inline TextStyle ink20() {
    return TextStyle(textsize::largeTitle, palette::text());
}
inline TextStyle ink28() {
    return TextStyle(textsize::displayTitle, palette::text());
}

// Soft: secondary texts and titles of lists (secondaryText).
inline TextStyle soft12() {
    return TextStyle(textsize::caption, palette::secondaryText());
}
inline TextStyle soft13() {
    return TextStyle(textsize::footnote, palette::secondaryText());
}
inline TextStyle soft14() {
    return TextStyle(textsize::body, palette::secondaryText());
}
inline TextStyle soft15() {
    return TextStyle(textsize::callout, palette::secondaryText());
}
inline TextStyle soft17() {
    return TextStyle(textsize::headline, palette::secondaryText());
}
inline TextStyle soft18() {
    return TextStyle(textsize::title, palette::secondaryText());
}

// Muted: counts, times and hints (mutedText).
inline TextStyle muted12() {
    return TextStyle(textsize::caption, palette::mutedText());
}
inline TextStyle muted14() {
    return TextStyle(textsize::body, palette::mutedText());
}
inline TextStyle muted15() {
    return TextStyle(textsize::callout, palette::mutedText());
}
inline TextStyle muted18() {
    return TextStyle(textsize::title, palette::mutedText());
}

// Pale: read texts and notes (paleText).
inline TextStyle pale13() {
    return TextStyle(textsize::footnote, palette::paleText());
}
inline TextStyle pale14() {
    return TextStyle(textsize::body, palette::paleText());
}
inline TextStyle pale15() {
    return TextStyle(textsize::callout, palette::paleText());
}

// Slate: small tags over pictures (grey90).
inline TextStyle slate11() {
    return TextStyle(textsize::tag, palette::grey90());
}

// Inverse: white text on the accent, on pictures and on dark veils.
inline TextStyle inverse12() {
    return TextStyle(textsize::caption, palette::background());
}
inline TextStyle inverse13() {
    return TextStyle(textsize::footnote, palette::background());
}
inline TextStyle inverse14() {
    return TextStyle(textsize::body, palette::background());
}
inline TextStyle inverse15() {
    return TextStyle(textsize::callout, palette::background());
}
inline TextStyle inverse16() {
    return TextStyle(textsize::subhead, palette::background());
}
inline TextStyle inverse20() {
    return TextStyle(textsize::largeTitle, palette::background());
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
    return TextStyle(textsize::footnote, palette::faint());
}
inline TextStyle light14() {
    return TextStyle(textsize::body, palette::faint());
}
inline TextStyle light15() {
    return TextStyle(textsize::callout, palette::faint());
}
inline TextStyle light20() {
    return TextStyle(textsize::largeTitle, palette::faint());
}

// Black.
inline TextStyle black14() {
    return TextStyle(textsize::body, palette::darkInk());
}
inline TextStyle black15() {
    return TextStyle(textsize::callout, palette::darkInk());
}

// Grey: the middle grey.
inline TextStyle grey12() {
    return TextStyle(textsize::caption, palette::dim());
}

// Link: "more" titles in blue.
inline TextStyle link15() {
    return TextStyle(textsize::callout, palette::moreBlue());
}

}  // namespace textstyle
