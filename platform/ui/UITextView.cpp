#include "platform/ui/UITextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>

#include <algorithm>

std::shared_ptr<UITextView> UITextView::create(const CGRect& frame) {
    return std::shared_ptr<UITextView>(new UITextView(frame));
}

UITextView::UITextView(const CGRect& frame) : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)) {
    setClipsToBounds(true);
    setBackgroundColor(UIColor::whiteColor());
}

UITextView::~UITextView() = default;

void UITextView::setText(const QString& text) {
    marked_.clear();
    text_ = text;
    selection_ = NSRange(text_.size(), 0);
    setNeedsDisplay();
    scrollToCaret();
    textChanged.fire();
}

void UITextView::setFont(const UIFont& font) {
    font_ = font;
    updateContentSize();
    setNeedsDisplay();
}

void UITextView::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UITextView::setTextAlignment(NSTextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void UITextView::setTextContainerInset(const UIEdgeInsets& inset) {
    inset_ = inset;
    updateContentSize();
    setNeedsDisplay();
}

void UITextView::setSelectedRange(NSRange range) {
    selection_ = range.clampedTo(text_.size());
    setNeedsDisplay();
}

void UITextView::setReturnKeyType(UIReturnKeyType type) {
    returnKeyType_ = type;
    if (isFirstResponder()) reloadInputViews();
}

NSAttributedString UITextView::attributed(const QString& text) const {
    NSTextAttributes attrs;
    attrs.font = font_;
    attrs.foregroundColor = textColor_;
    return NSAttributedString(text, attrs);
}

CGFloat UITextView::textWidth(CGFloat viewWidth) const {
    return std::max<CGFloat>(1, viewWidth - inset_.left - inset_.right - 2 * lineFragmentPadding);
}

CGSize UITextView::sizeThatFits(CGSize size) const {
    TextLayout::Params params;
    params.size = CGSize(textWidth(size.width), 0);
    params.font = font_;
    // An empty text, or a last empty line, still takes a line.
    QString measured = text_ + marked_;
    if (measured.isEmpty() || measured.endsWith(QLatin1Char('\n'))) measured += QLatin1Char(' ');
    TextLayout layout(attributed(measured), params);
    return CGSize(size.width, inset_.top + layout.usedSize().height + inset_.bottom);
}

void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
    delegate_ = delegate;
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate.lock()));
}

void UITextView::updateContentSize() {
    const CGSize size = sizeThatFits(bounds().size);
    if (!(size == contentSize())) setContentSize(size);
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    updateContentSize();
}

void UITextView::scrollToCaret() {
    updateContentSize();
    const CGRect b = bounds();
    if (b.size.height <= 0) return;
    const CGFloat content = contentSize().height;
    // Where the caret's line ends: the text up to the caret, laid out alike.
    TextLayout::Params params;
    params.size = CGSize(textWidth(b.size.width), 0);
    params.font = font_;
    QString head = text_.left(selection_.location) + marked_;
    if (head.isEmpty() || head.endsWith(QLatin1Char('\n'))) head += QLatin1Char(' ');
    const CGFloat caretBottom = inset_.top + TextLayout(attributed(head), params).usedSize().height + inset_.bottom;
    CGFloat y = b.origin.y;
    if (caretBottom > y + b.size.height) y = caretBottom - b.size.height;
    if (caretBottom - font_.lineHeight() - inset_.top - inset_.bottom < y) {
        y = std::max<CGFloat>(0, caretBottom - font_.lineHeight() - inset_.top - inset_.bottom);
    }
    y = std::clamp<CGFloat>(y, 0, std::max<CGFloat>(0, content - b.size.height));
    if (y != b.origin.y) setContentOffset(CGPoint(b.origin.x, y));
}

// ---- Responder

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedTextView();
    if (auto d = delegate()) {
        if (auto answer = d->textViewShouldBeginEditing(*this); answer && !*answer) return false;
    }
    UIKeyboard::Transition transition;
    if (!UIView::becomeFirstResponder()) return false;
    editing_ = true;
    setNeedsDisplay();
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, self);
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = sharedTextView();
    UIKeyboard::Transition transition;
    if (!UIView::resignFirstResponder()) return false;
    editing_ = false;
    marked_.clear();
    setNeedsDisplay();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post(UITextViewTextDidEndEditingNotification, self);
    return true;
}

// ---- Key input

bool UITextView::replace(NSRange range, const QString& replacement) {
    range = range.clampedTo(text_.size());
    if (auto d = delegate()) {
        if (auto answer = d->textView(*this, range, replacement); answer && !*answer) return false;
    }
    // The delegate may have changed the text or caret itself: apply to what is there now.
    range = range.clampedTo(text_.size());
    text_.replace(range.location, range.length, replacement);
    selection_ = NSRange(range.location + replacement.size(), 0);
    setNeedsDisplay();
    return true;
}

void UITextView::userChanged() {
    auto self = sharedTextView();
    scrollToCaret();
    textChanged.fire();
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, self);
}

void UITextView::insertText(const QString& text) {
    if (!editing_ || text.isEmpty()) return;
    auto self = sharedTextView();
    marked_.clear();
    if (replace(selection_, text)) {
        userChanged();
    } else {
        setNeedsDisplay();
    }
}

void UITextView::deleteBackward() {
    if (!editing_) return;
    auto self = sharedTextView();
    if (!marked_.isEmpty()) {
        marked_.chop(1);
        setNeedsDisplay();
        return;
    }
    const NSRange range = text_input::deletionRange(text_, selection_);
    if (range.length == 0) return;
    if (replace(range, QString())) userChanged();
}

void UITextView::setMarkedText(const QString& text) {
    if (!editing_) return;
    marked_ = text;
    setNeedsDisplay();
    scrollToCaret();
}

// ---- Drawing

void UITextView::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const CGFloat width = textWidth(b.size.width);
    const qsizetype caret = std::clamp<qsizetype>(selection_.location, 0, text_.size());
    NSAttributedString shown = attributed(text_.left(caret));
    if (!marked_.isEmpty()) {
        NSTextAttributes m;
        m.font = font_;
        m.foregroundColor = textColor_;
        m.underlineStyle = NSUnderlineStyle::single;
        shown.appendAttributedString(NSAttributedString(marked_, m));
    }
    shown.appendAttributedString(attributed(text_.mid(caret)));

    TextLayout::Params params;
    params.size = CGSize(width, 0);
    params.font = font_;
    params.textColor = textColor_;
    params.alignment = alignment_;
    const CGPoint origin(inset_.left + lineFragmentPadding, inset_.top);
    if (!shown.isEmpty()) TextLayout(shown, params).draw(painter, origin);

    if (editing_) {
        // The caret sits at the end of the laid-out head of the text.
        QString head = text_.left(caret) + marked_;
        CGFloat x = 0;
        CGFloat top = 0;
        if (!head.isEmpty()) {
            const bool newLine = head.endsWith(QLatin1Char('\n'));
            TextLayout layout(attributed(newLine ? head + QLatin1Char(' ') : head), params);
            const int last = layout.lineCount() - 1;
            const CGRect line = layout.lineRect(last);
            top = line.origin.y;
            x = newLine ? 0 : layout.lineWidth(last);
        }
        const UIColor tint = tintColor();
        painter.fillRect(QRectF(origin.x + x, origin.y + top, 2, font_.lineHeight()),
                         tint.isNil() ? QColor(0, 122, 255) : tint.toQColor());
    }
}

// ---- Touches: a tap begins editing or moves the caret.

void UITextView::touchesBegan(const UITouches&, UIEvent*) {}
void UITextView::touchesMoved(const UITouches&, UIEvent*) {}
void UITextView::touchesCancelled(const UITouches&, UIEvent*) {}

void UITextView::touchesEnded(const UITouches& touches, UIEvent*) {
    if (touches.empty()) return;
    auto self = sharedTextView();
    const CGPoint p = touches.front()->locationInView(this);
    if (!bounds().contains(p)) return;
    if (!editing_) {
        becomeFirstResponder();
        return;
    }
    TextLayout::Params params;
    params.size = CGSize(textWidth(bounds().size.width), 0);
    params.font = font_;
    TextLayout layout(attributed(text_), params);
    const qsizetype index =
        layout.indexAtPoint(CGPoint(p.x - inset_.left - lineFragmentPadding, p.y - inset_.top));
    marked_.clear();
    setSelectedRange(NSRange(index < 0 ? text_.size() : index, 0));
}
