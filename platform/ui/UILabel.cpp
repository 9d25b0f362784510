/*
 * Holds a label's text, plain or attributed, and its look, and turns them into TextLayout objects
 * that both measuring and drawing ask for. Every setter returns early on an unchanged value.
 * Setters that change how text breaks or looks drop the kept layouts, those that change the size
 * invalidate the intrinsic size, and most then ask for a redraw. textLayout keeps the last three
 * layouts, keyed by box size, line count and font scale, so sizeThatFits, intrinsicContentSize and
 * drawTextInRect in one frame can share work. Shrink-to-fit works out a font scale from the
 * one-line width before the layout used for drawing is built.
 */
#include "platform/ui/UILabel.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {
// Fonts never shrink below this share of their size, whatever the minimum.
constexpr CGFloat kSmallestScale = 0.05;
}  // namespace

std::shared_ptr<UILabel> UILabel::create(const CGRect& frame) {
    return std::shared_ptr<UILabel>(new UILabel(frame));
}

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    setContentMode(UIViewContentMode::redraw);
}

QString UILabel::text() const {
    // Attributed text wins when set; setAttributedText also copies its string into text_, so the
    // two agree while attributes are present.
    return attributed_ ? attributed_->string() : text_;
}

void UILabel::textDidChange(const QString& oldText) {
    // The layouts and intrinsic size are dropped before the signal fires, so a slot that measures
    // the label sees the new text.
    forgetTextLayouts();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
    const QString now = text();
    // QString == treats a null and an empty string as equal, so isNull is compared too: going from
    // null to empty still counts as a change and fires.
    if (now != oldText || now.isNull() != oldText.isNull()) {
        auto self = sharedView();  // a slot may drop the label
        textChanged.fire(now);
    }
}

void UILabel::setText(const QString& text) {
    // The early return applies only with no attributed text; with attributes present, setting the
    // same plain string still clears them and goes through textDidChange.
    if (!attributed_ && text == text_ && text.isNull() == text_.isNull()) return;
    // The old text is read before anything is replaced, so textDidChange can compare old against
    // new.
    const QString old = this->text();
    text_ = text;
    attributed_.reset();
    textDidChange(old);
}

void UILabel::setAttributedText(const NSAttributedString& text) {
    if (attributed_ && *attributed_ == text) return;
    const QString old = this->text();
    attributed_ = text;
    text_ = text.string();
    textDidChange(old);
}

NSAttributedString UILabel::displayText() const {
    if (attributed_) return *attributed_;
    // Plain text is wrapped with no attributes; the font, colour and alignment reach it through
    // the layout params instead.
    return NSAttributedString(text_);
}

void UILabel::setFont(const UIFont& font) {
    if (font == font_) return;
    font_ = font;
    forgetTextLayouts();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UILabel::setTextColor(const UIColor& color) {
    if (color == textColor_) return;
    textColor_ = color;
    // The text colour is part of the layout params, so the kept layouts must go; the highlighted
    // colour and the shadow are draw options, so their setters only redraw.
    forgetTextLayouts();
    setNeedsDisplay();
}

void UILabel::setHighlightedTextColor(const UIColor& color) {
    if (color == highlightedTextColor_) return;
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void UILabel::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UILabel::setShadowColor(const UIColor& color) {
    if (color == shadowColor_) return;
    shadowColor_ = color;
    setNeedsDisplay();
}

void UILabel::setShadowOffset(CGSize offset) {
    if (offset == shadowOffset_) return;
    shadowOffset_ = offset;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    forgetTextLayouts();
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines) {
    // Negative counts clamp to 0, which means any number of lines.
    lines = qMax(0, lines);
    if (lines == numberOfLines_) return;
    numberOfLines_ = lines;
    forgetTextLayouts();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    if (mode == lineBreakMode_) return;
    lineBreakMode_ = mode;
    forgetTextLayouts();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    if (adjusts == adjustsFontSize_) return;
    adjustsFontSize_ = adjusts;
    // Kept layouts stay valid: the font scale is part of their key, so a new scale simply builds
    // its own layout.
    setNeedsDisplay();
}

void UILabel::setMinimumScaleFactor(CGFloat factor) {
    // Clamped to [0, 1]: 1.5 becomes 1, which never shrinks, and -0.2 becomes 0, which leaves
    // kSmallestScale as the only floor.
    factor = qBound<CGFloat>(0, factor, 1);
    if (factor == minimumScaleFactor_) return;
    minimumScaleFactor_ = factor;
    setNeedsDisplay();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    if (width == preferredMaxLayoutWidth_) return;
    preferredMaxLayoutWidth_ = width;
    // This width only feeds intrinsicContentSize, so no layouts are dropped and no redraw is
    // needed.
    invalidateIntrinsicContentSize();
}

CGFloat UILabel::fontScaleForWidth(CGFloat width) const {
    // Shrinking needs the flag, exactly one line and a positive width. Example: the text is 200
    // wide on one line, the width is 150 and the minimum is 0.5, so the scale is just under 0.75;
    // at a width of 50 the ratio 0.25 is raised to the floor of 0.5.
    if (!adjustsFontSize_ || numberOfLines_ != 1 || width <= 0) return 1;
    const CGFloat w = oneLineSize().width;
    if (w <= width) return 1;
    const CGFloat floor = qMax(kSmallestScale, minimumScaleFactor_);
    // Widths grow linearly with the size (no hinting); the margin keeps the
    // shrunk line from missing the width by a rounding error.
    return qMax(floor, width / w * (1 - 1e-9));
}

CGSize UILabel::oneLineSize() const {
    // A zero box with one line and scale 1 is also what intrinsicContentSize asks for a one-line
    // label, so both can share one kept layout.
    return textLayout(CGSize(0, 0), 1, 1)->usedSize();
}

void UILabel::forgetTextLayouts() {
    // Only the pointer is cleared: entries with no layout never match in textLayout, and the ring
    // position is left unchanged.
    for (KeptTextLayout& kept : keptLayouts_) kept.layout.reset();
}

std::shared_ptr<const TextLayout> UILabel::textLayout(CGSize size, int numberOfLines,
                                                      CGFloat fontScale) const {
    // Keys are compared exactly, so a box 100 wide and one 100.0001 wide build separate layouts.
    for (const KeptTextLayout& kept : keptLayouts_)
        if (kept.layout && kept.size == size && kept.numberOfLines == numberOfLines &&
            kept.fontScale == fontScale)
            return kept.layout;
    TextLayout::Params p = layoutParams(size, numberOfLines);
    p.fontScale = fontScale;
    auto layout = std::make_shared<const TextLayout>(displayText(), p);
    // The slot index cycles 0, 1, 2, 0: the fourth distinct request overwrites the first, whether
    // or not that one was still used.
    keptLayouts_[nextKeptLayout_] = KeptTextLayout{size, numberOfLines, fontScale, layout};
    nextKeptLayout_ = (nextKeptLayout_ + 1) % keptLayouts_.size();
    return layout;
}

TextLayout::Params UILabel::layoutParams(CGSize size, int numberOfLines) const {
    TextLayout::Params p;
    p.size = size;
    p.numberOfLines = numberOfLines;
    p.lineBreakMode = lineBreakMode_;
    p.font = font_;
    p.textColor = textColor_;
    p.alignment = alignment_;
    return p;
}

CGRect UILabel::textRectForBounds(const CGRect& bounds, int numberOfLines) const {
    const CGSize used =
        textLayout(bounds.size, numberOfLines, fontScaleForWidth(bounds.size.width))->usedSize();
    // A positive bounds width caps the text width (used 230 in bounds 200 gives 200); a zero width
    // means unbounded, so the used width stands.
    const CGFloat width = bounds.size.width > 0 ? qMin(used.width, bounds.size.width) : used.width;
    return CGRect(bounds.origin, CGSize(width, used.height));
}

TextLayout::DrawOptions UILabel::drawOptions() const {
    TextLayout::DrawOptions o;
    // The highlighted colour applies only when it has been set; otherwise the layout's own colour
    // is drawn.
    if (highlighted_ && !highlightedTextColor_.isNil()) o.textColor = highlightedTextColor_;
    // A nil shadow colour means no shadow at all, and the offset is then ignored.
    if (!shadowColor_.isNil()) {
        NSShadow s;
        s.shadowColor = shadowColor_;
        s.shadowOffset = shadowOffset_;
        o.shadow = s;
    }
    return o;
}

CGFloat UILabel::textTopInRect(const CGRect& rect, CGFloat textHeight) const {
    // Text taller than the rect starts above it: text 30 tall in a rect 20 tall gives a top of
    // rect.y - 5.
    return rect.origin.y + (rect.size.height - textHeight) / 2;
}

void UILabel::drawTextInRect(QPainter& painter, const CGRect& rect) {
    const auto layout = textLayout(rect.size, numberOfLines_, fontScaleForWidth(rect.size.width));
    const CGFloat top = textTopInRect(rect, layout->usedSize().height);
    painter.save();
    // Only byClipping clips to the rect; the other modes rely on the layout's truncation.
    // IntersectClip keeps any clip already set, and save/restore undoes it afterwards.
    if (lineBreakMode_ == NSLineBreakMode::byClipping)
        painter.setClipRect(rect.toQRectF(), Qt::IntersectClip);
    layout->draw(painter, CGPoint(rect.origin.x, top), drawOptions());
    painter.restore();
}

void UILabel::drawRect(QPainter& painter) {
    drawTextInRect(painter, bounds());
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    // The height does not limit: a label asked for its size tells all of it.
    const CGRect r = textRectForBounds(CGRect(0, 0, size.width > 0 ? size.width : 0, 0), numberOfLines_);
    return r.size;
}

CGSize UILabel::intrinsicContentSize() const {
    // One-line labels ignore preferredMaxLayoutWidth, and scale 1 means the intrinsic size never
    // reflects shrink-to-fit.
    const CGFloat width = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 0;
    return textLayout(CGSize(width, 0), numberOfLines_, 1)->usedSize();
}
