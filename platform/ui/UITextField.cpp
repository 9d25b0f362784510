/*
 * Implements a single-line text field. The text, the selection, marked text and the start and end
 * of editing live in editor_. This class wraps the editor with delegate questions, control events
 * and notifications. insertText and deleteBackward pass check() so the delegate can refuse each
 * change; keyDone then redraws and reports only edits that were applied. The geometry methods
 * split the bounds into a left view, a text rectangle and a clear button. drawRect lays out one
 * line of text or placeholder inside the text rectangle, shifts it to keep the caret in view, and
 * paints the caret and the clear button. A touch that ends inside the field either clears the text
 * or starts editing.
 */
#include "platform/ui/UITextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace {
// The clear button is a 19-point circle set 8 points in from the right edge.
constexpr CGFloat clearButtonSide = 19;
constexpr CGFloat clearButtonMargin = 8;
// The text stops this far short of the clear button: a glyph cut at the
// text's edge right beside it looked run under the button.
constexpr CGFloat clearButtonTextGap = 6;
constexpr char16_t bullet = u'\u2022';

// Builds attributes that carry only a font and a colour.
NSTextAttributes plain(const UIFont& font, const UIColor& color) {
    NSTextAttributes attrs;
    attrs.font = font;
    attrs.foregroundColor = color;
    return attrs;
}

UIColor placeholderColor() {
    return UIColor::colorWithWhite(0.7);
}
constexpr CGFloat kTextFieldCaretWidth = 2;

// Measures the width of the text laid out on one line. Empty text returns 0 without doing any
// layout.
CGFloat widthOf(const QString& text, const UIFont& font) {
    if (text.isEmpty()) return 0;
    NSTextAttributes attrs;
    attrs.font = font;
    TextLayout::Params params;
    params.numberOfLines = 1;
    params.font = font;
    return TextLayout(NSAttributedString(text, attrs), params).usedSize().width;
}

QString bullets(const QString& text) {
    // One bullet per character, a surrogate pair being one.
    qsizetype n = 0;
    // Counts UTF-16 units but skips low surrogates. Example: "a", an emoji made of a surrogate
    // pair, then "b" is 4 units and gives 3 bullets.
    for (qsizetype i = 0; i < text.size(); ++i) n += text.at(i).isLowSurrogate() ? 0 : 1;
    return QString(n, QChar(bullet));
}
}  // namespace

std::shared_ptr<UITextField> UITextField::create(const CGRect& frame) {
    return std::shared_ptr<UITextField>(new UITextField(frame));
}

// New fields use a 17-point system font and centre their content vertically.
UITextField::UITextField(const CGRect& frame) : UIControl(frame), font_(UIFont::systemFontOfSize(17)) {
    setContentVerticalAlignment(UIControlContentVerticalAlignment::center);
}

UITextField::~UITextField() = default;

void UITextField::setText(const QString& text) {
    editor_.setText(text);
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const QString& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void UITextField::setAttributedPlaceholder(const std::optional<NSAttributedString>& placeholder) {
    attributedPlaceholder_ = placeholder;
    setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font) {
    font_ = font;
    setNeedsDisplay();
}

void UITextField::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UITextField::setTextAlignment(NSTextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

void UITextField::setLeftView(const std::shared_ptr<UIView>& view) {
    if (leftView_ == view) return;
    if (leftView_ && leftView_->superview() == this) leftView_->removeFromSuperview();
    leftView_ = view;
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setReturnKeyType(UIReturnKeyType type) {
    returnKeyType_ = type;
    // The input views are reloaded only while this field is first responder.
    if (isFirstResponder()) reloadInputViews();
}

void UITextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    setNeedsDisplay();
}

void UITextField::setSelectedRange(NSRange range) {
    editor_.setSelection(range);
    setNeedsDisplay();
}

// ---- Responder

bool UITextField::becomeFirstResponder() {
    // self keeps the field alive while delegate code and observers of the notification run.
    auto self = sharedField();
    // The three callbacks are the delegate's permission (no answer means yes), the responder
    // change itself, and the work done once editing starts.
    return editor_.begin(
        *this,
        [this] {
            const auto d = delegate();
            const auto answer = d ? d->textFieldShouldBeginEditing(*this) : std::nullopt;
            return !answer || *answer;
        },
        [this] { return UIControl::becomeFirstResponder(); },
        [this, self] {
            // Every time editing begins, the caret goes to the end of the text.
            editor_.moveCaretToEnd();
            setNeedsLayout();
            setNeedsDisplay();
            if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
            sendActionsForControlEvents(UIControlEvent::editingDidBegin);
            NotificationCenter::defaultCenter().post(UITextFieldTextDidBeginEditingNotification, self);
        });
}

bool UITextField::resignFirstResponder() {
    auto self = sharedField();
    return editor_.end(
        *this, [this] { return UIControl::resignFirstResponder(); },
        [this, self] {
            setNeedsLayout();
            setNeedsDisplay();
            if (auto d = delegate()) d->textFieldDidEndEditing(*this);
            sendActionsForControlEvents(UIControlEvent::editingDidEnd);
            NotificationCenter::defaultCenter().post(UITextFieldTextDidEndEditingNotification, self);
        });
}

// ---- Key input

TextEditor::Check UITextField::check() {
    // The check is asked about each edit as a range and its replacement. A delegate that gives no
    // answer allows the edit.
    return [this](NSRange range, const QString& replacement) {
        const auto d = delegate();
        const auto answer = d ? d->textField(*this, range, replacement) : std::nullopt;
        return !answer || *answer;
    };
}

void UITextField::keyDone(TextEditor::Edit edit) {
    // none means nothing happened. Any other outcome redraws, but only an applied edit sends
    // editingChanged and the notification.
    if (edit == TextEditor::Edit::none) return;
    setNeedsDisplay();
    if (edit == TextEditor::Edit::applied) userChanged();
}

void UITextField::userChanged() {
    auto self = sharedField();
    sendActionsForControlEvents(UIControlEvent::editingChanged);
    NotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, self);
}

void UITextField::insertText(const QString& input) {
    if (!editor_.isEditing()) return;
    auto self = sharedField();
    // Return is never inserted. It drops any marked text and sends editingDidEndOnExit unless the
    // delegate answers no.
    if (input == QLatin1String("\n")) {
        editor_.clearMarked();
        const auto d = delegate();
        const auto answer = d ? d->textFieldShouldReturn(*this) : std::nullopt;
        if (!answer || *answer) sendActionsForControlEvents(UIControlEvent::editingDidEndOnExit);
        return;
    }
    // One line: line breaks of pasted or committed text become spaces.
    QString text = input;
    // Example: pasting "a\r\nb" gives "a  b", with two spaces.
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    keyDone(editor_.insert(text, check()));
}

void UITextField::deleteBackward() {
    auto self = sharedField();
    keyDone(editor_.deleteBackward(check()));
}

bool UITextField::moveCaret(int characters) {
    // Returns false without redrawing when the field is not editing or the editor cannot move the
    // caret.
    if (!editor_.isEditing() || !editor_.moveCaret(characters)) return false;
    setNeedsDisplay();
    return true;
}

void UITextField::setMarkedText(const QString& text) {
    if (editor_.setMarked(text)) setNeedsDisplay();
}

// ---- Geometry

CGRect UITextField::leftViewRectForBounds(const CGRect& b) const {
    // The left view keeps its own frame size and is centred vertically at the left edge.
    if (!leftView_) return CGRect();
    const CGSize s = leftView_->frame().size;
    return CGRect(0, (b.size.height - s.height) / 2, s.width, s.height);
}

CGRect UITextField::clearButtonRectForBounds(const CGRect& b) const {
    // Example: bounds of 200 by 44 put the button at x 173, y 12.5, 19 points square.
    return CGRect(b.size.width - clearButtonMargin - clearButtonSide, (b.size.height - clearButtonSide) / 2,
                  clearButtonSide, clearButtonSide);
}

CGRect UITextField::textRectForBounds(const CGRect& b) const {
    CGFloat left = 0;
    CGFloat right = b.size.width;
    if (leftView_ && text_input::showsAccessory(leftViewMode_, isEditing()))
        left = leftViewRectForBounds(b).maxX();
    // Example: with the button at x 173, the text stops at 167.
    if (clearButtonShown()) right = clearButtonRectForBounds(b).origin.x - clearButtonTextGap;
    // The width clamps at 0 when a left view and the clear button overlap.
    return CGRect(left, 0, std::max<CGFloat>(0, right - left), b.size.height);
}

bool UITextField::clearButtonShown() const {
    return !editor_.text().isEmpty() && text_input::showsAccessory(clearButtonMode_, isEditing());
}

QString UITextField::displayed() const {
    return secure_ ? bullets(editor_.text()) : editor_.text();
}

QString UITextField::driverText() const {
    // The placeholder is used only while the text is empty.
    if (!editor_.text().isEmpty()) return displayed();
    if (attributedPlaceholder_) return attributedPlaceholder_->string();
    return placeholder_;
}

CGSize UITextField::sizeThatFits(CGSize) const {
    const CGFloat left = leftView_ ? leftView_->frame().size.width : 0;
    // The field is padded by 4 points each way and is never less than 30 tall. Example: a line
    // height of 20 still gives a height of 30.
    return CGSize(left + widthOf(displayed(), font_) + 4, std::max<CGFloat>(font_.lineHeight() + 4, 30));
}

void UITextField::layoutSubviews() {
    if (!leftView_) return;
    leftView_->setFrame(leftViewRectForBounds(bounds()));
    // The left view is hidden, not removed, when its mode says it should not show.
    leftView_->setHidden(!text_input::showsAccessory(leftViewMode_, isEditing()));
}

// ---- Drawing

void UITextField::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const CGRect rect = textRectForBounds(b);
    painter.save();
    // Within what the ancestors clip to, not instead of it.
    painter.setClipRect(QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height),
                        Qt::IntersectClip);

    const QString& text = editor_.text();
    const QString& marked = editor_.marked();
    const bool editing = isEditing();
    const QString shown = displayed();
    // A selection past the end of the text is clamped to the text's length.
    const qsizetype caretUnits = std::clamp<qsizetype>(editor_.selection().location, 0, text.size());
    // In secure mode the part before the caret is turned into bullets too, so its length indexes
    // correctly into the shown string.
    QString before = secure_ ? bullets(text.left(caretUnits)) : text.left(caretUnits);
    QString after = shown.mid(before.size());
    // One line shows a field's width of itself. Past a few thousand
    // characters only a window of it is laid out (the end of what precedes a
    // caret kept in view, or the start when not editing), or every paint
    // would shape the whole text. Aligned centre or right, the whole width
    // places the line, so it is kept.
    if (alignment_ != NSTextAlignment::center && alignment_ != NSTextAlignment::right) {
        constexpr qsizetype kShapedWindow = 1000;
        auto cutHead = [](const QString& s, qsizetype keep) {
            // Keeps the last keep units, moving the cut one unit later if it would split a
            // surrogate pair.
            qsizetype from = s.size() - keep;
            if (from > 0 && s.at(from).isLowSurrogate()) ++from;
            return s.mid(from);
        };
        auto cutTail = [](const QString& s, qsizetype keep) {
            qsizetype to = keep;
            // Keeps the first keep units, moving the cut one unit earlier if it would split a
            // surrogate pair.
            if (to < s.size() && s.at(to).isLowSurrogate()) --to;
            return s.left(to);
        };
        // Example: while editing with 5000 units before the caret, only the last 1000 of them are
        // laid out.
        if (editing && before.size() > kShapedWindow) before = cutHead(before, kShapedWindow);
        // When not editing, the start of the text is what shows, so the first 1000 units are kept
        // and the rest is dropped.
        if (!editing && before.size() > kShapedWindow) {
            before = cutTail(before, kShapedWindow);
            after.clear();
        }
        if (after.size() > kShapedWindow) after = cutTail(after, kShapedWindow);
    }
    const QString line = before + marked + after;

    NSAttributedString drawn;
    if (!line.isEmpty()) {
        // The editor builds the attributed line from the pieces around the caret, using the
        // field's font and text colour.
        drawn = editor_.composed(before, after, plain(font_, textColor_));
    } else {
        if (attributedPlaceholder_) {
            // The placeholder's text gets the field's font and grey colour first; its own
            // attribute runs are then laid over them.
            drawn = NSAttributedString(attributedPlaceholder_->string(), plain(font_, placeholderColor()));
            for (const auto& run : attributedPlaceholder_->runs())
                drawn.addAttributes(run.attributes, run.range);
        } else if (!placeholder_.isEmpty()) {
            drawn = NSAttributedString(placeholder_, plain(font_, placeholderColor()));
        }
    }

    TextLayout::Params params;
    params.numberOfLines = 1;
    params.font = font_;
    params.textColor = textColor_;
    TextLayout layout(drawn, params);
    const CGSize used = layout.usedSize();
    // The line is at least one font line high, so an empty field still gets a caret of full
    // height.
    const CGFloat lineH = std::max(used.height, font_.lineHeight());
    CGFloat x = rect.origin.x;
    if (alignment_ == NSTextAlignment::center) x += (rect.size.width - used.width) / 2;
    if (alignment_ == NSTextAlignment::right) x += rect.size.width - used.width;
    // The caret offset is the width of everything up to the caret, marked text included.
    const CGFloat caretOffset = line.isEmpty() ? 0 : widthOf(before + marked, font_);
    // While editing a long line, keep the caret in view.
    if (editing && x + caretOffset > rect.maxX() - 2) x = rect.maxX() - 2 - caretOffset;
    const CGFloat y = rect.origin.y + (rect.size.height - lineH) / 2;
    if (!drawn.isEmpty()) layout.draw(painter, CGPoint(x, y));

    // Over an empty line the caret stands just before the placeholder where
    // there is room, not over its first character.
    const bool leading = alignment_ != NSTextAlignment::center && alignment_ != NSTextAlignment::right;
    // Example: on an empty, left-aligned field whose text rectangle starts at 30, the caret goes
    // at 27.
    const CGFloat caretX = line.isEmpty() && leading && x - b.origin.x >= kTextFieldCaretWidth + 1
                               ? x - kTextFieldCaretWidth - 1
                               : x + caretOffset;
    const QRectF caret(caretX, y, kTextFieldCaretWidth, lineH);
    // A caret left of the text rectangle would be clipped, so it is painted after the clip is
    // restored.
    const bool outside = caretX < rect.origin.x;
    if (editing && !outside) painter.fillRect(caret, TextEditor::caretColor(tintColor()));
    painter.restore();
    if (editing && outside) painter.fillRect(caret, TextEditor::caretColor(tintColor()));

    if (clearButtonShown()) {
        const CGRect c = clearButtonRectForBounds(b);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath circle;
        circle.addEllipse(QRectF(c.origin.x, c.origin.y, c.size.width, c.size.height));
        // A grey circle with a white X drawn over it.
        painter.fillPath(circle, QColor(199, 199, 204));
        QPen pen(Qt::white, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // The arms of the X are inset 32% of the side, about 6.1 points on a 19-point button.
        const CGFloat m = c.size.width * 0.32;
        painter.drawLine(QPointF(c.origin.x + m, c.origin.y + m), QPointF(c.maxX() - m, c.maxY() - m));
        painter.drawLine(QPointF(c.maxX() - m, c.origin.y + m), QPointF(c.origin.x + m, c.maxY() - m));
        painter.restore();
    }
}

// ---- Touches

void UITextField::touchesEnded(const UITouches& touches, UIEvent* event) {
    auto self = sharedField();
    const bool wasEditing = isEditing();
    // Whether the field was editing is read before the base class handles the touch.
    UIControl::touchesEnded(touches, event);
    if (touches.empty() || !isEnabled()) return;
    const CGPoint p = touches.front()->locationInView(this);
    // A finger lifted outside the field does nothing more.
    if (!bounds().contains(p)) return;
    if (wasEditing && clearButtonShown()) {
        CGRect area = clearButtonRectForBounds(bounds());
        // The hit area reaches 6 points past each side of the button and covers the full height.
        // Example: in a 200-point field it runs from 167 to 198.
        area = CGRect(area.origin.x - 6, 0, area.size.width + 12, bounds().size.height);
        if (area.contains(p)) {
            const auto d = delegate();
            const auto answer = d ? d->textFieldShouldClear(*this) : std::nullopt;
            // Only an explicit no from the delegate stops the clear.
            if (answer && !*answer) return;
            editor_.setText(QString());
            setNeedsDisplay();
            userChanged();
            return;
        }
    }
    // A touch on a field that is not editing starts editing. On an editing field, a touch away
    // from the clear button does nothing more here.
    if (!wasEditing) becomeFirstResponder();
}
