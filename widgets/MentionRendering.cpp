/*
 * Finds "@(" … ")" mention spans and renders them. Colour ranges are gathered: an optional base
 * colour over the whole text, then the mention colour for each span. These go to the attribute
 * transform, after which the brackets are swapped in place for a space and "@".
 */
#include "widgets/MentionRendering.h"

#include "widgets/Palette.h"
#include "widgets/helpers/AttributedStringExtension.h"

QList<NSRange> MentionRendering::mentionRanges(const QString& text) {
    QList<NSRange> ranges;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone "@", or an "@" as the last character, is not an opener and stays plain text.
        if (c == u'@' && i + 1 < text.size() && text.at(i + 1) == u'(') {
            start = i;
            ++i;  // the "(" belongs to the opener
        } else if (c == u')' && start >= 0) {
            // The length counts both ends, so "@(Ann)" at index 0 gives NSRange(0, 6).
            ranges.append(NSRange(start, i - start + 1));
            start = -1;
        }
    }
    return ranges;
}

NSMutableAttributedString MentionRendering::convertAttributedStringWithString(const QString& text) {
    return convertAttributedStringWithString(text, UIColor());
}

NSMutableAttributedString MentionRendering::convertAttributedStringWithString(const QString& text,
                                                                              const UIColor& baseColor) {
    const QList<NSRange> ranges = mentionRanges(text);
    QList<NSRange> colourRanges;
    QList<UIColor> colours;
    if (!baseColor.isNil()) {
        colourRanges.append(NSRange(0, text.size()));
        colours.append(baseColor);
    }
    for (const NSRange& r : ranges) {
        colourRanges.append(r);
        colours.append(palette::mention());
    }
    NSMutableAttributedString out =
        AttributedStringExtension::AttStringTransform(text, colourRanges, colours);
    // Same lengths, so every colour stays on its characters.
    for (const NSRange& r : ranges) {
        // Each swap replaces characters one for one, so later spans keep their offsets: "@(Ann)"
        // becomes " @Ann ".
        out.replaceCharacters(NSRange(r.location, 2), QStringLiteral(" @"));
        out.replaceCharacters(NSRange(r.end() - 1, 1), QStringLiteral(" "));
    }
    // The deletion comes after the loop, so no span still in use is shifted by it.
    if (!ranges.isEmpty() && ranges.first().location == 0) out.deleteCharacters(NSRange(0, 1));
    return out;
}
