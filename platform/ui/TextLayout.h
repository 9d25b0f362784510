#pragma once

#include "platform/geometry/CGRect.h"
#include "platform/ui/NSAttributedString.h"

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLayout;

// Lines of attributed text laid out in a box: the one path that both measures
// and draws, so a measured height is the height that gets drawn.
//
// Paragraphs (split at line feeds) wrap at the box width by word, or by
// character; each line is as tall as its tallest font or attachment (plus the
// fonts' leading when asked), clamped by the paragraph's minimum and maximum
// line height, with the paragraph's line spacing between lines. Lines stop at
// the line limit or where the next one would pass the box's height (one line
// always shows); cut text ends the last line with an ellipsis when truncating.
class TextLayout {
public:
    struct Params {
        // Width <= 0 means unlimited; so does a height <= 0.
        CGSize size;
        int numberOfLines = 0;  // 0 = any
        NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
        bool usesFontLeading = true;
        // Multiplies every font size (shrinking to fit).
        CGFloat fontScale = 1;
        // For runs that set none.
        UIFont font = UIFont::systemFontOfSize(12);
        UIColor textColor = UIColor::blackColor();
        NSTextAlignment alignment = NSTextAlignment::natural;
    };

    TextLayout(const NSAttributedString& text, const Params& params);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The used size: the widest line (trailing spaces not counted) and the
    // sum of line heights and spacing. Unrounded.
    CGSize usedSize() const { return used_; }
    int lineCount() const { return int(lines_.size()); }
    bool isTruncated() const { return truncated_; }
    // The widest line if nothing wrapped: what shrinking to fit compares.
    CGFloat lineWidth(int line) const;
    CGRect lineRect(int line) const;

    struct DrawOptions {
        // Overrides every run's colour (a highlighted label).
        std::optional<UIColor> textColor;
        // A shadow under all the text (a label's own shadow).
        std::optional<NSShadow> shadow;
        // Colour of link runs; unset keeps the run's own.
        std::optional<UIColor> linkColor;
        // The link drawn pressed: its colour and shadow.
        std::optional<NSRange> pressedLink;
        std::optional<UIColor> pressedLinkColor;
        std::optional<NSShadow> pressedLinkShadow;
    };
    // Draws with the box's top-left at `origin`; lines are aligned within the
    // box width (or the used width when unlimited).
    void draw(QPainter& painter, CGPoint origin, const DrawOptions& options) const;
    void draw(QPainter& painter, CGPoint origin) const { draw(painter, origin, DrawOptions()); }

    // The unit of the source text under a point of the box (-1 for none) and
    // the link there with its full range.
    qsizetype indexAtPoint(CGPoint point) const;
    std::optional<QVariant> linkAtPoint(CGPoint point, NSRange* linkRange = nullptr) const;

private:
    struct Block;
    struct Line {
        Block* block = nullptr;
        int qline = 0;
        NSRange range;  // within the block
        CGFloat top = 0;
        CGFloat height = 0;
        CGFloat baseline = 0;  // from the line's top
        CGFloat width = 0;
        CGFloat spacingAfter = 0;
        CGFloat x = 0;  // alignment offset
    };
    void build();
    void layoutParagraph(qsizetype start, qsizetype end, bool lastParagraph, bool* stop);
    std::unique_ptr<Block> makeBlock(const NSAttributedString& part, qsizetype sourceStart, bool wrap) const;
    void measureLine(Line& line) const;
    void truncateLast(qsizetype cutFrom);
    CGFloat boxWidth() const;
    UIFont fontFor(const NSTextAttributes& a) const;

    NSAttributedString text_;
    Params params_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Line> lines_;
    CGSize used_;
    bool truncated_ = false;
};

// Measuring text the way labels draw it.
namespace TextMeasure {

enum Options : unsigned {
    usesLineFragmentOrigin = 1 << 0,  // wrap into lines; otherwise one line
    usesFontLeading = 1 << 1,
};

// The rectangle at the origin holding the text laid out within `size`.
CGRect boundingRect(const NSAttributedString& text, CGSize size, unsigned options);
CGRect boundingRect(const QString& text, CGSize size, unsigned options, const NSTextAttributes& attributes);
// One line, no wrapping.
CGSize sizeWithAttributes(const QString& text, const NSTextAttributes& attributes);
CGSize sizeWithFont(const QString& text, const UIFont& font);

}  // namespace TextMeasure
