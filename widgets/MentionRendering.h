#pragma once

#include "platform/ui/NSAttributedString.h"

#include <QtCore/QList>

class UIColor;

// Answer texts write a mention of a user "@(" + name + ")". Every view that
// shows an answer text renders it through here: the mention becomes
// " @name " in the mention colour, the rest keeps the label's font and colour
// (or `baseColor` when one is given).
class MentionRendering {
public:
    // The mention spans of `text`, "@(" through ")" inclusive, in UTF-16 units.
    // A later "@(" before any ")" restarts the span; a ")" with none open and
    // an "@(" never closed stay plain.
    static QList<NSRange> mentionRanges(const QString& text);

    // The rendered text. A text that starts with a mention loses the leading
    // space, so it starts with "@".
    static NSMutableAttributedString convertAttributedStringWithString(const QString& text);
    static NSMutableAttributedString convertAttributedStringWithString(const QString& text,
                                                                       const UIColor& baseColor);
};
