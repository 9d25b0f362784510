/*
 * Builds attributed strings from plain text with foreground colours and fonts over given ranges.
 * Each overload creates the string and then applies ranges through the helpers, which clamp every
 * range to the text and skip those that come out empty. The list overloads pair ranges with
 * colours or fonts by index.
 */
#include "widgets/helpers/AttributedStringExtension.h"

#include <algorithm>

namespace AttributedStringExtension {

namespace {

// Callers build ranges from the same text, but a stale or miscounted one must
// not reach past it.
bool usable(NSRange& range, const NSAttributedString& string) {
    // The range is clamped in place, so the caller's attribute uses the clamped range.
    range = range.clampedTo(string.length());
    return range.length > 0;
}

void addColor(NSAttributedString& string, NSRange range, const UIColor& color) {
    // A nil colour adds no attribute.
    if (!color.isNil() && usable(range, string)) string.addForegroundColor(color, range);
}

void addFont(NSAttributedString& string, NSRange range, const UIFont& font) {
    if (usable(range, string)) string.addFont(font, range);
}

void addColors(NSAttributedString& string, const QList<NSRange>& ranges, const QList<UIColor>& colors) {
    // Pairs are matched by index and extra entries are ignored: 3 ranges with 2 colours apply 2
    // colours.
    const qsizetype n = std::min(ranges.size(), colors.size());
    for (qsizetype i = 0; i < n; ++i) addColor(string, ranges.at(i), colors.at(i));
}

}  // namespace

NSMutableAttributedString AttStringTransform(const QString& text, NSRange range, const UIColor& color) {
    NSMutableAttributedString out(text);
    addColor(out, range, color);
    return out;
}

NSMutableAttributedString AttStringTransform(const QString& text, NSRange colorRange, const UIColor& color,
                                             const UIFont& font, NSRange fontRange) {
    NSMutableAttributedString out(text);
    addColor(out, colorRange, color);
    // The colour range and the font range are independent; they may overlap or be disjoint.
    addFont(out, fontRange, font);
    return out;
}

NSMutableAttributedString AttStringTransform(const QString& text, const QList<NSRange>& ranges,
                                             const QList<UIColor>& colors) {
    NSMutableAttributedString out(text);
    addColors(out, ranges, colors);
    return out;
}

NSMutableAttributedString AttStringTransform(const QString& text, const QList<NSRange>& colorRanges,
                                             const QList<UIColor>& colors, const QList<UIFont>& fonts,
                                             const QList<NSRange>& fontRanges) {
    NSMutableAttributedString out(text);
    addColors(out, colorRanges, colors);
    const qsizetype n = std::min(fontRanges.size(), fonts.size());
    // Fonts are paired with their ranges by index, the same way as colours.
    for (qsizetype i = 0; i < n; ++i) addFont(out, fontRanges.at(i), fonts.at(i));
    return out;
}

}  // namespace AttributedStringExtension
