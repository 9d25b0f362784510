#pragma once

#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyle.h"

// The app's shared text looks, named once: a colour word and the size of
// the system font by its role (widgets/TextSizes.h). A screen uses one of
// these where its text looks like another screen's, so the same look is
// written in one place.
namespace textstyle {

// Ink: the main text colour (text).
inline TextStyle inkCaption() {
    return TextStyle(textsize::caption, palette::text());
}
inline TextStyle inkFootnote() {
    return TextStyle(textsize::footnote, palette::text());
}
inline TextStyle inkBody() {
    return TextStyle(textsize::body, palette::text());
}
inline TextStyle inkCallout() {
    return TextStyle(textsize::callout, palette::text());
}
inline TextStyle inkSubhead() {
    return TextStyle(textsize::subhead, palette::text());
}
inline TextStyle inkHeadline() {
    return TextStyle(textsize::headline, palette::text());
}
inline TextStyle inkTitle() {
    return TextStyle(textsize::title, palette::text());
}
inline TextStyle inkLargeTitle() {
    return TextStyle(textsize::largeTitle, palette::text());
}
inline TextStyle inkDisplayTitle() {
    return TextStyle(textsize::displayTitle, palette::text());
}

// Soft: secondary texts and titles of lists (secondaryText).
inline TextStyle softCaption() {
    return TextStyle(textsize::caption, palette::secondaryText());
}
inline TextStyle softFootnote() {
    return TextStyle(textsize::footnote, palette::secondaryText());
}
inline TextStyle softBody() {
    return TextStyle(textsize::body, palette::secondaryText());
}
inline TextStyle softCallout() {
    return TextStyle(textsize::callout, palette::secondaryText());
}
inline TextStyle softHeadline() {
    return TextStyle(textsize::headline, palette::secondaryText());
}
inline TextStyle softTitle() {
    return TextStyle(textsize::title, palette::secondaryText());
}

// Muted: counts, times and hints (mutedText).
inline TextStyle mutedCaption() {
    return TextStyle(textsize::caption, palette::mutedText());
}
inline TextStyle mutedBody() {
    return TextStyle(textsize::body, palette::mutedText());
}
inline TextStyle mutedCallout() {
    return TextStyle(textsize::callout, palette::mutedText());
}
inline TextStyle mutedTitle() {
    return TextStyle(textsize::title, palette::mutedText());
}

// Pale: read texts and notes (paleText).
inline TextStyle paleFootnote() {
    return TextStyle(textsize::footnote, palette::paleText());
}
inline TextStyle paleBody() {
    return TextStyle(textsize::body, palette::paleText());
}
inline TextStyle paleCallout() {
    return TextStyle(textsize::callout, palette::paleText());
}

// Slate: small tags over pictures (newsText).
inline TextStyle slateTag() {
    return TextStyle(textsize::tag, palette::newsText());
}

// Inverse: white text on the accent, on pictures and on dark veils.
inline TextStyle inverseCaption() {
    return TextStyle(textsize::caption, palette::background());
}
inline TextStyle inverseFootnote() {
    return TextStyle(textsize::footnote, palette::background());
}
inline TextStyle inverseBody() {
    return TextStyle(textsize::body, palette::background());
}
inline TextStyle inverseCallout() {
    return TextStyle(textsize::callout, palette::background());
}
inline TextStyle inverseSubhead() {
    return TextStyle(textsize::subhead, palette::background());
}
inline TextStyle inverseLargeTitle() {
    return TextStyle(textsize::largeTitle, palette::background());
}

// Accent: counts, states and actions in the accent colour.
inline TextStyle accentBadge() {
    return TextStyle(textsize::badge, palette::accent());
}
inline TextStyle accentCaption() {
    return TextStyle(textsize::caption, palette::accent());
}
inline TextStyle accentFootnote() {
    return TextStyle(textsize::footnote, palette::accent());
}
inline TextStyle accentBody() {
    return TextStyle(textsize::body, palette::accent());
}
inline TextStyle accentCallout() {
    return TextStyle(textsize::callout, palette::accent());
}
inline TextStyle accentFigure() {
    return TextStyle(textsize::figure, palette::accent());
}

// Light: the light grey of placeholders and empty states.
inline TextStyle lightFootnote() {
    return TextStyle(textsize::footnote, palette::faint());
}
inline TextStyle lightBody() {
    return TextStyle(textsize::body, palette::faint());
}
inline TextStyle lightCallout() {
    return TextStyle(textsize::callout, palette::faint());
}
inline TextStyle lightLargeTitle() {
    return TextStyle(textsize::largeTitle, palette::faint());
}

// Black.
inline TextStyle blackBody() {
    return TextStyle(textsize::body, palette::darkInk());
}
inline TextStyle blackCallout() {
    return TextStyle(textsize::callout, palette::darkInk());
}

// Grey: the middle grey.
inline TextStyle greyCaption() {
    return TextStyle(textsize::caption, palette::dim());
}

// Link: "more" titles in blue.
inline TextStyle linkCallout() {
    return TextStyle(textsize::callout, palette::moreBlue());
}

}  // namespace textstyle
