/*
 * Lays out an attributed string in a box and paints it: each paragraph becomes a Block holding a
 * QTextLayout, and each line that layout makes becomes a Line pointing back at its block, with its
 * own height, baseline, width and position. build walks the paragraphs, layoutParagraph adds lines
 * until the line count or height runs out, truncateLast may then swap the last line for an
 * ellipsized copy, and build finally aligns every line. draw, indexAtPoint and linkAtPoint read
 * only these lines and blocks, mapping block units back to source units through sourceStart. The
 * TextMeasure helpers build a throwaway layout to size text.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/ImageEffects.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Wide enough for any line when the width is unlimited.
constexpr CGFloat kUnlimited = 1.0e7;
// An attachment stands in the layout as an ideograph whose em is its width:
// every ideograph of the system font advances exactly one em.
constexpr char16_t kAttachmentStandIn = u'\u53E3';
constexpr char16_t kEllipsis = u'\u2026';
constexpr CGFloat kLineOverflowAllowance = 1;

bool isParagraphBreak(QChar c) {
    return c == u'\n' || c == QChar(QChar::ParagraphSeparator);
}

// The glyphs in the shadow's colour at its offset; a blur radius softens
// them: drawn into a bitmap at the device's resolution, blurred, then laid
// under the text.
void drawShadow(QPainter& painter, const QList<QGlyphRun>& glyphs, const NSShadow& shadow) {
    const QPointF offset(shadow.shadowOffset.width, shadow.shadowOffset.height);
    painter.setPen(shadow.shadowColor.toQColor());
    // Without blur the glyphs are drawn once more, offset, in the shadow colour.
    if (shadow.shadowBlurRadius <= 0) {
        for (const QGlyphRun& g : glyphs) painter.drawGlyphRun(offset, g);
        return;
    }
    QRectF ink;
    for (const QGlyphRun& g : glyphs) ink |= g.boundingRect();
    if (ink.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    // scale is how many device pixels one point spans along x (at least 1), so the blur works at
    // the screen's resolution.
    const qreal scale = std::max<qreal>(1, std::hypot(device.m11(), device.m12()));
    // The same reading of a radius as the image blurs: about twice the sigma,
    // three box passes of that many pixels.
    const int box = std::max(1, int(std::lround(shadow.shadowBlurRadius * scale / 2)));
    // For a 4 pt radius on a 2x screen, box is 4 px and the margin (3 × 4 + 2) / 2 = 7 pt keeps
    // the three passes' spread inside the bitmap.
    const qreal margin = (3 * box + 2) / scale;
    const QRectF area = ink.adjusted(-margin, -margin, margin, margin);
    QImage bitmap(std::max(1, int(std::ceil(area.width() * scale))),
                  std::max(1, int(std::ceil(area.height() * scale))), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter p(&bitmap);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        p.setPen(shadow.shadowColor.toQColor());
        for (const QGlyphRun& g : glyphs) p.drawGlyphRun(QPointF(0, 0), g);
    }
    ImageEffects::boxBlur(bitmap, box, 3);
    // With the ratio set, drawImage draws the bitmap at its size in points, not pixels.
    bitmap.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft() + offset, bitmap);
}

}  // namespace

// One laid-out piece of text: a paragraph, or a single unwrapped line built for truncation. Lines
// hold raw pointers to it, so blocks_ keeps every block alive as long as the TextLayout.
struct TextLayout::Block {
    NSAttributedString text;
    std::vector<NSAttributedString::Run> runs;
    // Where the block's text starts in the source string, to turn block units back into source
    // indices.
    qsizetype sourceStart = 0;
    // Units of `text` that map back to the source (a truncated line's
    // ellipsis does not).
    qsizetype sourceLength = 0;
    NSParagraphStyle style;
    bool styled = false;  // the paragraph sets a style of its own
    std::unique_ptr<QTextLayout> layout;
};

TextLayout::TextLayout(const NSAttributedString& text, const Params& params) : text_(text), params_(params) {
    build();
}

TextLayout::~TextLayout() = default;

// A width of 0 or less means no limit.
CGFloat TextLayout::boxWidth() const {
    return params_.size.width > 0 ? params_.size.width : kUnlimited;
}

UIFont TextLayout::fontFor(const NSTextAttributes& a) const {
    const UIFont base = a.font ? *a.font : params_.font;
    // fontScale rescales every font, the explicit ones and the default alike.
    return params_.fontScale == 1 ? base : base.fontWithSize(base.pointSize() * params_.fontScale);
}

std::unique_ptr<TextLayout::Block> TextLayout::makeBlock(const NSAttributedString& part,
                                                         qsizetype sourceStart, bool wrap) const {
    auto block = std::make_unique<Block>();
    block->text = part;
    block->runs = part.runs();
    block->sourceStart = sourceStart;
    block->sourceLength = part.length();
    // Text in one font needs no formats: that font as the layout's own is
    // the same look, and formats cost a good part of a short label's layout.
    const UIFont base = block->runs.empty() ? fontFor({}) : fontFor(block->runs.front().attributes);
    const bool oneFont = std::all_of(block->runs.begin(), block->runs.end(), [&](const auto& run) {
        return !run.attributes.attachment && fontFor(run.attributes) == base;
    });
    QString shown = part.string();
    QList<QTextLayout::FormatRange> formats;
    if (!oneFont) {
        for (const auto& run : block->runs) {
            QTextLayout::FormatRange f;
            f.start = int(run.range.location);
            f.length = int(run.range.length);
            if (run.attributes.attachment) {
                const CGFloat w = run.attributes.attachment->layoutBounds().width();
                for (qsizetype i = run.range.location; i < run.range.end(); ++i)
                    shown[i] = w >= 0.5 ? QChar(kAttachmentStandIn) : QChar(0x200B);
                f.format.setFont(UIFont::systemFontOfSize(qMax<CGFloat>(w, 0.5)).qfont());
            } else {
                f.format.setFont(fontFor(run.attributes).qfont());
            }
            formats.append(f);
        }
    }
    // Without formats the block's one font is the layout's font; with formats the default font is
    // the base they override.
    block->layout =
        std::make_unique<QTextLayout>(shown, (oneFont ? base : fontFor({})).qfont(), UIFont::metricsDevice());
    QTextOption option;
    // Design metrics keep advances unhinted, so widths don't snap to whole pixels.
    option.setUseDesignMetrics(true);
    // Blocks built for truncation never wrap; paragraphs wrap by character for byCharWrapping,
    // else at word boundaries, breaking inside a word only when it alone is wider than the line.
    option.setWrapMode(!wrap ? QTextOption::NoWrap
                       : params_.lineBreakMode == NSLineBreakMode::byCharWrapping
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    block->layout->setTextOption(option);
    if (!formats.isEmpty()) block->layout->setFormats(formats);
    block->layout->setCacheEnabled(true);
    return block;
}

// Takes the largest ascent, descent and leading among the runs the line covers, then applies the
// paragraph's line height limits and spacing.
void TextLayout::measureLine(Line& line) const {
    CGFloat ascent = 0, descent = 0, leading = 0;
    bool any = false;
    const NSRange r = line.range;
    for (const auto& run : line.block->runs) {
        // An empty line (an empty paragraph) has no units, so a run touches it when the position
        // lies in the run or at its end; otherwise the ranges must overlap.
        const bool hits = r.length == 0 ? run.range.contains(r.location) || run.range.end() == r.location
                                        : run.range.location < r.end() && run.range.end() > r.location;
        if (!hits) continue;
        any = true;
        if (run.attributes.attachment) {
            const CGRect b = run.attributes.attachment->layoutBounds();
            // An attachment rises origin.y + height above the baseline and hangs -origin.y below
            // it, adding no leading.
            ascent = std::max(ascent, b.origin.y + b.size.height);
            descent = std::max(descent, -b.origin.y);
            continue;
        }
        const QFontMetricsF fm(fontFor(run.attributes).qfont(), UIFont::metricsDevice());
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
        leading = std::max(leading, fm.leading());
    }
    // No run touched the line, so it takes the default font's metrics.
    if (!any) {
        const QFontMetricsF fm(fontFor({}).qfont(), UIFont::metricsDevice());
        ascent = fm.ascent();
        descent = fm.descent();
        leading = fm.leading();
    }
    if (!params_.usesFontLeading) leading = 0;
    CGFloat height = ascent + descent + leading;
    const NSParagraphStyle& style = line.block->style;
    // Ascent 12, descent 3, leading 1 with a minimum of 20 gives height 20 and baseline 16,
    // leaving 4 pt above the glyphs; a maximum of 14 gives baseline 10, so the glyphs rise 2 pt
    // above the line.
    if (style.minimumLineHeight > 0) height = std::max(height, style.minimumLineHeight);
    if (style.maximumLineHeight > 0) height = std::min(height, style.maximumLineHeight);
    line.height = height;
    // Glyphs sit at the bottom of a line made taller, and overflow its top
    // when it is made shorter.
    line.baseline = height - descent - leading;
    line.spacingAfter = style.lineSpacing;
    // The width is the laid-out text's natural width, not the box's.
    if (line.qline >= 0 && line.block->layout->lineCount() > line.qline)
        line.width = line.block->layout->lineAt(line.qline).naturalTextWidth();
}

// Splits the source at paragraph breaks and lays out each paragraph until one reports stop, then
// records the used size, aligns each line and places its QTextLine.
void TextLayout::build() {
    const QString& s = text_.string();
    if (s.isEmpty()) return;
    bool stop = false;
    qsizetype start = 0;
    // "a\n\nb" gives paragraphs [0, 1), [2, 2) and [3, 4); the middle one is an empty line of its
    // own.
    while (!stop && start <= s.size()) {
        qsizetype end = start;
        while (end < s.size() && !isParagraphBreak(s[end])) ++end;
        // Text ending in a line feed has no empty line after it.
        if (start == s.size() && start > 0) break;
        layoutParagraph(start, end, end >= s.size(), &stop);
        start = end + 1;
    }

    CGFloat width = 0;
    for (const Line& l : lines_) width = std::max(width, l.width);
    // The used height runs to the bottom of the last line; its spacingAfter isn't counted.
    const CGFloat height = lines_.empty() ? 0 : lines_.back().top + lines_.back().height;
    used_ = CGSize(width, height);

    // Without a box width, lines align within the widest line.
    const CGFloat box = params_.size.width > 0 ? params_.size.width : width;
    for (Line& l : lines_) {
        NSTextAlignment align = params_.alignment;
        // A paragraph style's alignment wins over the params' one, unless it is natural.
        if (l.block->styled && l.block->style.alignment != NSTextAlignment::natural)
            align = l.block->style.alignment;
        switch (align) {
            case NSTextAlignment::center:
                l.x = (box - l.width) / 2;
                break;
            case NSTextAlignment::right:
                l.x = box - l.width;
                break;
            // Every other alignment starts the line at 0.
            default:
                l.x = 0;
                break;
        }
        if (l.qline >= 0 && l.qline < l.block->layout->lineCount()) {
            QTextLine q = l.block->layout->lineAt(l.qline);
            // The QTextLine is placed so its ascent ends at the line's baseline; the glyph runs
            // and cursor positions read later include this offset.
            q.setPosition(QPointF(l.x, l.top + l.baseline - q.ascent()));
        }
    }
}

// Lays out the source units from start up to end (the paragraph's break is left out), appending
// lines to lines_; it sets *stop when the line count or box height is used up, and then marks the
// layout truncated if text remains.
void TextLayout::layoutParagraph(qsizetype start, qsizetype end, bool lastParagraph, bool* stop) {
    const NSAttributedString part = text_.attributedSubstring(NSRange(start, end - start));
    auto block = makeBlock(part, start, true);
    // The paragraph's style is the one at its first unit (or its line feed).
    const NSTextAttributes first = text_.attributesAtIndex(start < text_.length() ? start : start - 1);
    if (first.paragraphStyle) {
        block->style = *first.paragraphStyle;
        block->styled = true;
    }
    // Without this the empty paragraph would have no runs and take the default font's height.
    if (part.isEmpty() && !first.isEmpty()) {
        // An empty paragraph is as tall as its line feed's font.
        block->runs = {{NSRange(0, 0), first}};
    }
    Block* b = block.get();
    blocks_.push_back(std::move(block));

    // No box height means no practical limit.
    const CGFloat maxHeight = params_.size.height > 0 ? params_.size.height : kUnlimited * 10;
    const bool truncating = params_.lineBreakMode == NSLineBreakMode::byTruncatingTail ||
                            params_.lineBreakMode == NSLineBreakMode::byTruncatingHead ||
                            params_.lineBreakMode == NSLineBreakMode::byTruncatingMiddle;
    QTextLayout& layout = *b->layout;
    layout.beginLayout();
    while (true) {
        // numberOfLines counts lines across all paragraphs, so a later paragraph may stop before
        // its first line.
        if (params_.numberOfLines > 0 && int(lines_.size()) >= params_.numberOfLines) {
            *stop = true;
            break;
        }
        QTextLine q = layout.createLine();
        if (!q.isValid()) break;
        // Every line wraps at the box width, or at the unlimited width when there is none.
        q.setLineWidth(boxWidth());
        Line line;
        line.block = b;
        line.qline = q.lineNumber();
        line.range = NSRange(q.textStart(), q.textLength());
        measureLine(line);
        // Lines stack downward: each top is the previous line's bottom plus its spacing.
        line.top = lines_.empty() ? 0 : lines_.back().top + lines_.back().height + lines_.back().spacingAfter;
        // A line that overflows the box by under a point still shows: a
        // rounded frame or a row's hairline separator must not cost a line.
        if (!lines_.empty() && line.top + line.height > maxHeight + kLineOverflowAllowance) {
            *stop = true;
            break;
        }
        lines_.push_back(line);
    }
    layout.endLayout();

    if (*stop && !lines_.empty()) {
        // What is left: the rest of this paragraph, or later paragraphs.
        const Line& last = lines_.back();
        // shownEnd is the source index just after the last shown unit.
        const qsizetype shownEnd = last.block->sourceStart + last.range.end();
        const bool more = shownEnd < end || !lastParagraph;
        if (more && truncating) truncateLast(shownEnd);
        // truncated_ reports hidden text in every break mode; only the truncating modes add an
        // ellipsis.
        truncated_ = more;
    }
}

// Replaces the last line with the longest start of its text, up to the paragraph's end, that fits
// the box together with an ellipsis; the text is laid out again on one unwrapped line so cursor
// positions give each prefix's width.
void TextLayout::truncateLast(qsizetype cutFrom) {
    Line& last = lines_.back();
    const qsizetype lineStart = last.block->sourceStart + last.range.location;
    qsizetype paraEnd = lineStart;
    const QString& s = text_.string();
    while (paraEnd < s.size() && !isParagraphBreak(s[paraEnd])) ++paraEnd;
    Q_UNUSED(cutFrom);

    const NSAttributedString rest = text_.attributedSubstring(NSRange(lineStart, paraEnd - lineStart));
    auto whole = makeBlock(rest, lineStart, false);
    whole->layout->beginLayout();
    QTextLine q = whole->layout->createLine();
    q.setLineWidth(kUnlimited);
    whole->layout->endLayout();

    // The ellipsis takes the look of the last unit kept.
    auto ellipsisFor = [&](qsizetype k) {
        NSTextAttributes a = rest.attributesAtIndex(k > 0 ? k - 1 : 0);
        a.attachment.reset();
        a.link.reset();
        return NSAttributedString(QString(QChar(kEllipsis)), a);
    };
    auto widthOf = [&](const NSAttributedString& t) {
        auto b = makeBlock(t, 0, false);
        b->layout->beginLayout();
        QTextLine l = b->layout->createLine();
        l.setLineWidth(kUnlimited);
        b->layout->endLayout();
        return l.naturalTextWidth();
    };

    const CGFloat limit = boxWidth();
    qsizetype keep = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, rest.string());
    // Cuts fall only on grapheme boundaries, so none splits a surrogate pair or a base from its
    // marks. With a 100 pt box, a prefix ending at x = 92 and a 10 pt ellipsis the loop stops
    // there, keeping the prefix before.
    for (qsizetype k = finder.toNextBoundary(); k > 0; k = finder.toNextBoundary()) {
        const CGFloat x = q.cursorToX(int(k));
        if (x + widthOf(ellipsisFor(k)) > limit + 1e-9) break;
        keep = k;
    }
    // No spaces left dangling before the ellipsis.
    while (keep > 0 && rest.string()[keep - 1].isSpace()) --keep;

    NSAttributedString shown = rest.attributedSubstring(NSRange(0, keep));
    shown.appendAttributedString(ellipsisFor(keep));
    auto block = makeBlock(shown, lineStart, false);
    // Only the kept units map back to the source, so the ellipsis draws but is never hit or
    // pressed.
    block->sourceLength = keep;
    block->style = last.block->style;
    block->styled = last.block->styled;
    block->layout->beginLayout();
    QTextLine line = block->layout->createLine();
    line.setLineWidth(kUnlimited);
    block->layout->endLayout();

    // The line now points at the new block's only line and its width is measured again; build
    // aligns lines after this, so it aligns by the shortened width.
    last.block = block.get();
    last.qline = 0;
    last.range = NSRange(0, shown.length());
    const CGFloat top = last.top;
    measureLine(last);
    last.top = top;
    // blocks_ owns the new block; the paragraph's own block stays for the lines before this one.
    blocks_.push_back(std::move(block));
}

CGFloat TextLayout::lineWidth(int line) const {
    // An index out of range gives 0.
    return line >= 0 && line < lineCount() ? lines_[line].width : 0;
}

CGRect TextLayout::lineRect(int line) const {
    // An index out of range gives an empty rect.
    if (line < 0 || line >= lineCount()) return {};
    const Line& l = lines_[line];
    return {l.x, l.top, l.width, l.height};
}

// Paints each line run by run: background, then attachment images or shadow and glyphs, then
// underline; origin is the layout's top-left in the painter's coordinates.
void TextLayout::draw(QPainter& painter, CGPoint origin, const DrawOptions& options) const {
    if (lines_.empty()) return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.translate(origin.x, origin.y);

    for (const Line& line : lines_) {
        const Block& b = *line.block;
        if (line.qline < 0 || line.qline >= b.layout->lineCount()) continue;
        const QTextLine q = b.layout->lineAt(line.qline);
        const CGFloat baseline = line.top + line.baseline;
        for (const auto& run : b.runs) {
            // Only the part of a run inside this line is drawn, so a run spread over lines draws a
            // piece on each.
            const qsizetype from = std::max(run.range.location, line.range.location);
            const qsizetype to = std::min(run.range.end(), line.range.end());
            if (to <= from) continue;
            const NSTextAttributes& a = run.attributes;
            const CGFloat x1 = q.cursorToX(int(from));
            const CGFloat x2 = q.cursorToX(int(to));
            const qsizetype sourceIndex = b.sourceStart + from;
            // Units past sourceLength, such as a truncation's ellipsis, never show as pressed.
            const bool inSource = from < b.sourceLength;
            const bool pressed =
                a.link && options.pressedLink && inSource && options.pressedLink->contains(sourceIndex);

            // The background covers the line's whole height, not just the glyphs.
            if (a.backgroundColor && !a.backgroundColor->isNil())
                painter.fillRect(QRectF(x1, line.top, x2 - x1, line.height), a.backgroundColor->toQColor());

            if (a.attachment) {
                const CGRect bounds = a.attachment->layoutBounds();
                const qsizetype n = to - from;
                for (qsizetype i = 0; i < n; ++i) {
                    const CGFloat x = q.cursorToX(int(from + i));
                    // Each attachment unit draws one image whose bottom sits origin.y above the
                    // baseline: bounds (0, -4, 20, 20) put it 16 pt above and 4 pt below.
                    a.attachment->image.drawInRect(
                        painter, CGRect(x + bounds.origin.x, baseline - bounds.origin.y - bounds.size.height,
                                        bounds.size.width, bounds.size.height));
                }
                continue;
            }

            // Colour precedence, lowest first: the run's colour or the default, the link colour,
            // the pressed link colour, and a forced textColor over all.
            UIColor color = a.foregroundColor ? *a.foregroundColor : params_.textColor;
            if (a.link && options.linkColor) color = *options.linkColor;
            if (pressed && options.pressedLinkColor) color = *options.pressedLinkColor;
            if (options.textColor) color = *options.textColor;

            std::optional<NSShadow> shadow = a.shadow;
            // The shadow follows the same order: the run's own, the options' shadow, then the
            // pressed link's.
            if (options.shadow) shadow = options.shadow;
            if (pressed && options.pressedLinkShadow) shadow = options.pressedLinkShadow;

            const QList<QGlyphRun> glyphs = b.layout->glyphRuns(int(from), int(to - from));
            // The shadow goes first so the text draws over it; a nil or fully clear shadow colour
            // skips it.
            if (shadow && !shadow->shadowColor.isNil() && shadow->shadowColor.alpha() > 0)
                drawShadow(painter, glyphs, *shadow);
            // A nil colour draws no glyphs.
            if (!color.isNil()) {
                painter.setPen(color.toQColor());
                // Glyph runs already carry their positions from the placed QTextLine, so they are
                // drawn at the origin.
                for (const QGlyphRun& g : glyphs) painter.drawGlyphRun(QPointF(0, 0), g);
            }

            if (a.underlineStyle && *a.underlineStyle != NSUnderlineStyle::none) {
                const QFontMetricsF fm(fontFor(a).qfont(), UIFont::metricsDevice());
                // At least half a point thick and doubled for thick; double adds a second bar one
                // thickness below the first.
                CGFloat thickness = std::max<CGFloat>(fm.lineWidth(), 0.5);
                if (*a.underlineStyle == NSUnderlineStyle::thick) thickness *= 2;
                const UIColor lineColor = a.underlineColor ? *a.underlineColor : color;
                const QRectF bar(x1, baseline + fm.underlinePos(), x2 - x1, thickness);
                painter.fillRect(bar, lineColor.toQColor());
                if (*a.underlineStyle == NSUnderlineStyle::double_)
                    painter.fillRect(bar.translated(0, thickness * 2), lineColor.toQColor());
            }
        }
    }
    painter.restore();
}

// The first line whose band, including its spacing below, holds y decides alone; a miss in x, a
// point past the line's units or on the ellipsis gives -1.
qsizetype TextLayout::indexAtPoint(CGPoint point) const {
    for (const Line& line : lines_) {
        if (point.y < line.top || point.y >= line.top + line.height + line.spacingAfter) continue;
        const Block& b = *line.block;
        if (line.qline < 0 || line.qline >= b.layout->lineCount()) return -1;
        const QTextLine q = b.layout->lineAt(line.qline);
        if (point.x < line.x || point.x > line.x + line.width) return -1;
        // CursorOnCharacter gives the unit whose box holds x, not the nearest gap.
        const int cursor = q.xToCursor(point.x, QTextLine::CursorOnCharacter);
        if (cursor < line.range.location || cursor >= line.range.end()) return -1;
        if (cursor >= b.sourceLength) return -1;
        return b.sourceStart + cursor;
    }
    return -1;
}

// linkRange, when given, grows both ways over neighbours with an equal link value: a link on units
// 5 to 9 hit at 7 gives (5, 5).
std::optional<QVariant> TextLayout::linkAtPoint(CGPoint point, NSRange* linkRange) const {
    const qsizetype index = indexAtPoint(point);
    if (index < 0) return std::nullopt;
    const NSTextAttributes a = text_.attributesAtIndex(index);
    if (!a.link) return std::nullopt;
    if (linkRange) {
        qsizetype from = index, to = index + 1;
        while (from > 0 && text_.attributesAtIndex(from - 1).link == a.link) --from;
        while (to < text_.length() && text_.attributesAtIndex(to).link == a.link) ++to;
        *linkRange = NSRange(from, to - from);
    }
    return a.link;
}

namespace TextMeasure {

// Lays out the text once and returns the size it uses, at origin zero.
CGRect boundingRect(const NSAttributedString& text, CGSize size, unsigned options) {
    TextLayout::Params p;
    p.usesFontLeading = (options & usesFontLeading) != 0;
    // With usesLineFragmentOrigin the text wraps within size; a zero width or height means no
    // limit that way.
    if (options & usesLineFragmentOrigin) {
        p.size = size;
    } else {
        // Otherwise it is one unwrapped line of unlimited width with no ellipsis, so later
        // paragraphs aren't counted.
        p.numberOfLines = 1;
        p.size = CGSize(0, 0);
        p.lineBreakMode = NSLineBreakMode::byClipping;
    }
    const TextLayout layout(text, p);
    return CGRect(CGPoint(), layout.usedSize());
}

CGRect boundingRect(const QString& text, CGSize size, unsigned options, const NSTextAttributes& attributes) {
    return boundingRect(NSAttributedString(text, attributes), size, options);
}

CGSize sizeWithAttributes(const QString& text, const NSTextAttributes& attributes) {
    // One unlimited line, counting the font's leading.
    return boundingRect(text, CGSize(), usesFontLeading, attributes).size;
}

CGSize sizeWithFont(const QString& text, const UIFont& font) {
    NSTextAttributes a;
    a.font = font;
    return sizeWithAttributes(text, a);
}

}  // namespace TextMeasure
