#pragma once

#include "platform/ui/NSAttributedString.h"

#include <QtCore/QList>

// Texts with parts coloured or set in another font: a new attributed string
// of the plain text with the given attributes over UTF-16 ranges. Pairs apply
// in list order, colours before fonts, so a later pair wins where ranges
// overlap. A range is cut to the text and an empty one adds nothing; a range
// without a value (the value list is shorter) and a nil colour are skipped.
namespace AttributedStringExtension {

// The colour over the range.
NSMutableAttributedString AttStringTransform(const QString& text, NSRange range, const UIColor& color);
// The colour over its range, then the font over its range.
NSMutableAttributedString AttStringTransform(const QString& text, NSRange colorRange, const UIColor& color,
                                             const UIFont& font, NSRange fontRange);
// Colour i over range i.
NSMutableAttributedString AttStringTransform(const QString& text, const QList<NSRange>& ranges,
                                             const QList<UIColor>& colors);
// Colour i over colour range i, then font i over font range i; either list
// may be empty.
NSMutableAttributedString AttStringTransform(const QString& text, const QList<NSRange>& colorRanges,
                                             const QList<UIColor>& colors, const QList<UIFont>& fonts,
                                             const QList<NSRange>& fontRanges);

}  // namespace AttributedStringExtension
