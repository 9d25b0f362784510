/*
 * Implements the multi-line text view on top of a shared TextEditor. Keyboard edits pass through
 * insertText or deleteBackward into editor_, with check() supplying the delegate's consent;
 * keyDone then redraws, and for an applied edit userChanged scrolls to the caret, fires
 * textChanged, calls textViewDidChange and posts the change notification. Layout helpers measure
 * the text with TextLayout at textWidth, so that contentSize tracks the text's height and
 * scrollToCaret can find the caret's line. Responder changes hand callbacks to editor_.begin and
 * editor_.end, and a tap either begins editing or places the caret.
 */
#include "platform/ui/UITextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>

#include <algorithm>

std::shared_ptr<UITextView> UITextView::create(const CGRect& frame) {
    // The constructor is protected, so std::make_shared cannot reach it; a shared_ptr is still
    // needed because sharedTextView relies on shared_from_this.
    return std::shared_ptr<UITextView>(new UITextView(frame));
}

UITextView::UITextView(const CGRect& frame) : UIScrollView(frame), font_(UIFont::systemFontOfSize(12)) {
    setClipsToBounds(true);
    setBackgroundColor(UIColor::whiteColor());
}

UITextView::~UITextView() = default;

void UITextView::setText(const QString& text) {
    editor_.setText(text);
    setNeedsDisplay();
    // setText leaves the caret at the end, so this scroll brings the end of the new text into
    // view. It also refreshes the content size.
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
    editor_.setSelection(range);
    setNeedsDisplay();
}

void UITextView::setReturnKeyType(UIReturnKeyType type) {
    returnKeyType_ = type;
    // The keyboard only reads the return key again through reloadInputViews, and only while this
    // view is first responder.
    if (isFirstResponder()) reloadInputViews();
}

NSTextAttributes UITextView::attributes() const {
    NSTextAttributes attrs;
    attrs.font = font_;
    attrs.foregroundColor = textColor_;
    return attrs;
}

NSAttributedString UITextView::attributed(const QString& text) const {
    return NSAttributedString(text, attributes());
}

CGFloat UITextView::textWidth(CGFloat viewWidth) const {
    // Worked example: a 320 pt view with zero side insets gives 320 - 0 - 0 - 10 = 310. The floor
    // of 1 keeps a very narrow view from laying out at zero or negative width.
    return std::max<CGFloat>(1, viewWidth - inset_.left - inset_.right - 2 * lineFragmentPadding);
}

CGSize UITextView::sizeThatFits(CGSize size) const {
    TextLayout::Params params;
    params.size = CGSize(textWidth(size.width), 0);
    params.font = font_;
    // An empty text, or a last empty line, still takes a line.
    QString measured = editor_.text() + editor_.marked();
    if (measured.isEmpty() || measured.endsWith(QLatin1Char('\n'))) measured += QLatin1Char(' ');
    TextLayout layout(attributed(measured), params);
    // The width passes back unchanged; only the height is measured. For example, a laid-out height
    // of 17 with the default insets gives 8 + 17 + 8 = 33.
    return CGSize(size.width, inset_.top + layout.usedSize().height + inset_.bottom);
}

void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
    delegate_ = delegate;
    // The scroll view gets a weak reference to the same object. If the delegate has already
    // expired, lock() yields null and the scroll view ends up with no delegate.
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate.lock()));
}

void UITextView::updateContentSize() {
    const CGSize size = sizeThatFits(bounds().size);
    // The content size is only set when it differs from the current one.
    if (!(size == contentSize())) setContentSize(size);
}

void UITextView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // This runs after the base layout so that bounds() already has the current width.
    updateContentSize();
}

void UITextView::scrollToCaret() {
    updateContentSize();
    const CGRect b = bounds();
    // A view with no height has nothing to scroll.
    if (b.size.height <= 0) return;
    const CGFloat content = contentSize().height;
    // Where the caret's line ends: the text up to the caret, laid out alike.
    TextLayout::Params params;
    params.size = CGSize(textWidth(b.size.width), 0);
    params.font = font_;
    // Marked text counts as part of the head, so the caret stays in view while input-method text
    // is being composed.
    QString head = editor_.text().left(editor_.selection().location) + editor_.marked();
    if (head.isEmpty() || head.endsWith(QLatin1Char('\n'))) head += QLatin1Char(' ');
    const CGFloat caretBottom =
        inset_.top + TextLayout(attributed(head), params).usedSize().height + inset_.bottom;
    CGFloat y = b.origin.y;
    if (caretBottom > y + b.size.height) y = caretBottom - b.size.height;
    // Worked example: insets of 8, head height 60, lineHeight 20 and a 50 pt view at y = 0. That
    // gives caretBottom = 76, which is more than 50, so y becomes 26. The caret line's top is 76 -
    // 20 - 16 = 40, which is not below 26, so y stays at 26.
    if (caretBottom - font_.lineHeight() - inset_.top - inset_.bottom < y) {
        y = std::max<CGFloat>(0, caretBottom - font_.lineHeight() - inset_.top - inset_.bottom);
    }
    // The offset is clamped to [0, content - view height]; for content shorter than the view, that
    // range is just 0.
    y = std::clamp<CGFloat>(y, 0, std::max<CGFloat>(0, content - b.size.height));
    if (y != b.origin.y) setContentOffset(CGPoint(b.origin.x, y));
}

// ---- Responder

bool UITextView::becomeFirstResponder() {
    // Captured in the did-begin lambda, self keeps the view alive while the delegate and the
    // notification observers run.
    auto self = sharedTextView();
    return editor_.begin(
        *this,
        [this] {
            const auto d = delegate();
            const auto answer = d ? d->textViewShouldBeginEditing(*this) : std::nullopt;
            // When there is no delegate, or it gives no answer, that counts as a yes.
            return !answer || *answer;
        },
        [this] { return UIView::becomeFirstResponder(); },
        [this, self] {
            setNeedsDisplay();
            if (auto d = delegate()) d->textViewDidBeginEditing(*this);
            NotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, self);
        });
}

bool UITextView::resignFirstResponder() {
    auto self = sharedTextView();
    return editor_.end(
        *this, [this] { return UIView::resignFirstResponder(); },
        [this, self] {
            setNeedsDisplay();
            if (auto d = delegate()) d->textViewDidEndEditing(*this);
            NotificationCenter::defaultCenter().post(UITextViewTextDidEndEditingNotification, self);
        });
}

// ---- Key input

TextEditor::Check UITextView::check() {
    // TextEditor calls this closure with the range an edit would replace and its replacement; the
    // closure returns whether the edit may go ahead.
    return [this](NSRange range, const QString& replacement) {
        const auto d = delegate();
        const auto answer = d ? d->textView(*this, range, replacement) : std::nullopt;
        return !answer || *answer;
    };
}

void UITextView::keyDone(TextEditor::Edit edit) {
    // Any result other than none redraws; only applied counts as a change of the text.
    if (edit == TextEditor::Edit::none) return;
    setNeedsDisplay();
    if (edit == TextEditor::Edit::applied) userChanged();
}

void UITextView::userChanged() {
    auto self = sharedTextView();
    scrollToCaret();
    textChanged.fire();
    if (auto d = delegate()) d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, self);
}

void UITextView::insertText(const QString& text) {
    // An empty insert returns early, before the delegate is asked.
    if (text.isEmpty()) return;
    auto self = sharedTextView();
    keyDone(editor_.insert(text, check()));
}

void UITextView::deleteBackward() {
    auto self = sharedTextView();
    keyDone(editor_.deleteBackward(check()));
}

bool UITextView::moveCaret(int characters) {
    // When the view is not editing, or the editor cannot move, this reports false without a
    // redraw.
    if (!editor_.isEditing() || !editor_.moveCaret(characters)) return false;
    setNeedsDisplay();
    scrollToCaret();
    return true;
}

void UITextView::setMarkedText(const QString& text) {
    // When setMarked reports nothing changed, the view neither redraws nor scrolls.
    if (!editor_.setMarked(text)) return;
    setNeedsDisplay();
    scrollToCaret();
}

// ---- Drawing

void UITextView::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const CGFloat width = textWidth(b.size.width);
    const QString& text = editor_.text();
    // The clamp keeps left and mid in range even if the selection lies past the end of the text.
    const qsizetype caret = std::clamp<qsizetype>(editor_.selection().location, 0, text.size());
    const NSAttributedString shown = editor_.composed(text.left(caret), text.mid(caret), attributes());

    TextLayout::Params params;
    params.size = CGSize(width, 0);
    params.font = font_;
    params.textColor = textColor_;
    params.alignment = alignment_;
    const CGPoint origin(inset_.left + lineFragmentPadding, inset_.top);
    if (!shown.isEmpty()) TextLayout(shown, params).draw(painter, origin);

    if (isEditing()) {
        // The caret sits at the end of the laid-out head of the text.
        QString head = text.left(caret) + editor_.marked();
        CGFloat x = 0;
        CGFloat top = 0;
        if (!head.isEmpty()) {
            // A head that ends in a newline puts the caret at the start of an empty line. The
            // added space makes the layout produce that line, and x is reset to 0.
            const bool newLine = head.endsWith(QLatin1Char('\n'));
            TextLayout layout(attributed(newLine ? head + QLatin1Char(' ') : head), params);
            const int last = layout.lineCount() - 1;
            const CGRect line = layout.lineRect(last);
            top = line.origin.y;
            x = newLine ? 0 : layout.lineWidth(last);
        }
        // The caret is 2 pt wide and one line tall.
        painter.fillRect(QRectF(origin.x + x, origin.y + top, 2, font_.lineHeight()),
                         TextEditor::caretColor(tintColor()));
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
    // The first tap only begins editing; it does not place the caret.
    if (!isEditing()) {
        becomeFirstResponder();
        return;
    }
    TextLayout::Params params;
    params.size = CGSize(textWidth(bounds().size.width), 0);
    params.font = font_;
    TextLayout layout(attributed(editor_.text()), params);
    const qsizetype index =
        layout.indexAtPoint(CGPoint(p.x - inset_.left - lineFragmentPadding, p.y - inset_.top));
    // The marked text is cleared so that the selection refers to committed text only. A negative
    // index, such as from a point past the text, puts the caret at the end.
    editor_.clearMarked();
    setSelectedRange(NSRange(index < 0 ? editor_.text().size() : index, 0));
}
