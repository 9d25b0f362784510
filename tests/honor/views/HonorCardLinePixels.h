#pragma once
// The honor card's badge and task lines as drawn: black words in the caption
// size with one part in the accent. Header-only, for the card's own tests and
// the app's road to it.

#include "platform/geometry/CGRect.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UILabel.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace honor_card_lines {

// Where units [from, from + length) of a centred one-line label are drawn,
// in window points, cut in by a point at each end so that a neighbouring
// glyph's edge stays out.
inline CGRect runRect(const UILabel& label, qsizetype from, qsizetype length) {
    const NSAttributedString all = label.displayText();
    const auto width = [&](qsizetype units) {
        TextLayout::Params params;
        params.font = label.font();
        return TextLayout(all.attributedSubstring(NSRange(0, units)), params).usedSize().width;
    };
    const CGRect box = label.convertRectToView(label.bounds(), nullptr);
    const CGFloat left = box.midX() - width(all.length()) / 2;
    return CGRect(left + width(from) + 1, box.minY(), width(from + length) - width(from) - 2, box.height());
}

// Pixels exactly black: the core of black text, which no grey text has.
inline int blackPixels(const QImage& image, const CGRect& rect) {
    return widget_pixels::count(image, rect, palette::darkInk(), 0);
}

// The label reads `text`, all of it in 12 points; `marked` is drawn in the
// accent itself (none of its palette neighbours, no black), the words
// around it in black with no red among them.
inline void expectMarkedLine(const QImage& image, const UILabel& label, const QString& text,
                             const QString& marked) {
    ASSERT_EQ(label.text(), text);
    for (const auto& run : label.displayText().runs())
        EXPECT_EQ(run.attributes.font.value_or(label.font()).pointSize(), 12);
    const qsizetype at = text.indexOf(marked);
    ASSERT_GE(at, 0);
    const CGRect part = runRect(label, at, marked.size());
    EXPECT_GT(widget_pixels::count(image, part, palette::accent(), 0), 10);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, part), 0);
    EXPECT_EQ(blackPixels(image, part), 0);
    for (const CGRect& words :
         {runRect(label, 0, at), runRect(label, at + marked.size(), text.size() - at - marked.size())}) {
        EXPECT_GT(blackPixels(image, words), 20) << words.minX();
        EXPECT_EQ(widget_pixels::count(image, words, palette::accent(), 40), 0) << words.minX();
    }
}

}  // namespace honor_card_lines
