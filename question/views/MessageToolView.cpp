/*
 * Builds and drives the answer bar. build() lays out a top strip above the bar's own bounds
 * (avatar button, role-name label, switch button, counter) and a bottom strip holding the growing
 * text view and the plus button, then listens for keyboard notices. switchToState() resigns both
 * responders, then after switchDelay makes either the text view (system keyboard) or the hidden
 * text field, whose input view is the data source's panel, first responder. keyboardWillShow and
 * keyboardWillHide move the whole bar up by the keyboard's height and back, and closing follows
 * the hide. The text-view delegate methods vet the Send key, turn a typed "@" into "@()", keep the
 * counter and grow the bar, and textViewDidEndEditing hands the text to sendBlock only after Send.
 */
#include "question/views/MessageToolView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "question/views/MessageToolViewDataSource.h"
#include "question/views/MessageToolViewDelegate.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"
#include "widgets/TipLabel.h"
#include "widgets/helpers/StringExtension.h"

#include <algorithm>

namespace {

// Side of the plus and symbol buttons, which sit to the right of the text view.
constexpr CGFloat kBarButtonSize = 44;
constexpr CGFloat kBarTextTop = 10;
constexpr CGFloat kBarTextHeight = 34;
// Duration passed to every toast the bar shows.
constexpr float kBarToastTime = 0.2f;

QString barTooLongMessage() {
    return QStringLiteral("最多可以输入80个字或160个字符");
}

}  // namespace

std::shared_ptr<MessageToolView> MessageToolView::messageToolView() {
    return create(CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, barHeight));
}

// Two steps because build() calls shared_from_this(), which needs the object already owned by a
// shared_ptr, so it cannot run inside the constructor.
std::shared_ptr<MessageToolView> MessageToolView::create(const CGRect& frame) {
    std::shared_ptr<MessageToolView> bar(new MessageToolView(frame));
    bar->build();
    return bar;
}

MessageToolView::MessageToolView(const CGRect& frame) : UIView(frame) {}

MessageToolView::~MessageToolView() = default;

void MessageToolView::build() {
    const CGFloat w = bounds().size.width;
    setBackgroundColor(palette::background());
    // Passed as text-view delegate, button target and weakGuard owner below.
    auto self = std::static_pointer_cast<MessageToolView>(shared_from_this());

    // Carries a custom panel as its input view.
    hiddenTextField_ = UITextField::create(CGRect());
    // Zero-sized, so it is never seen; it only becomes first responder in the panel states (1 and
    // 2).
    addSubview(hiddenTextField_);

    // Placed at y = -40, above the bar's bounds; the hitTest override is what lets its controls
    // take touches there.
    topContenView_ = UIView::create(CGRect(0, -topStripHeight, w, topStripHeight));
    addSubview(topContenView_);
    headerButton_ = UIButton::create(CGRect(10, 0, 40, 40));
    headerButton_->imageView()->layer()->setCornerRadius(20);
    headerButton_->imageView()->setClipsToBounds(true);
    headerButton_->setAdjustsImageWhenHighlighted(false);
    topContenView_->addSubview(headerButton_);
    // Width 0 until headerLabelTextChanged sizes it; y = button centre 20 - 10, so the label spans
    // 10 to 30 around the button's middle.
    headerLabel_ = UILabel::create(CGRect(60, headerButton_->center().y - 10, 0, 20));
    headerLabel_->layer()->setCornerRadius(3);
    textstyle::paleBody().apply(*headerLabel_);
    topContenView_->addSubview(headerLabel_);
    switchButton_ = UIButton::create();
    switchButton_->setTitle(QStringLiteral("换一批"), UIControlState::normal);
    textstyle::accentBody().applyTitle(*switchButton_);
    switchButton_->setContentEdgeInsets(UIEdgeInsets(10, 0, 10, 0));
    switchButton_->setBackgroundColor(palette::clear());
    switchButton_->sizeToFit();
    {
        CGRect f = switchButton_->frame();
        f.origin.x = w - 60 - f.size.width;
        f.origin.y = headerLabel_->center().y - f.size.height / 2;
        switchButton_->setFrame(f);
    }
    topContenView_->addSubview(switchButton_);
    // Ends 5 short of the right edge (w - 55 + 50) and grows leftward through right alignment.
    tipLabel_ = UILabel::create(CGRect(w - 55, headerLabel_->frame().minY(), 50, 20));
    tipLabel_->setTextAlignment(NSTextAlignment::right);
    tipLabel_->setFont(textfont::body());
    topContenView_->addSubview(tipLabel_);

    // Fills the bar's 54-high frame; setStripHeight later resizes it as the text grows.
    bottomContentView_ = UIView::create(CGRect(0, 0, w, barHeight));
    addSubview(bottomContentView_);
    textView_ = CustomTextView::create(CGRect(10, kBarTextTop, w - 93, kBarTextHeight));
    textView_->setBackgroundColor(palette::background());
    textView_->setPlacehoder(QStringLiteral("犀利神回复，不少于5个字"));
    textView_->setPlacehodertextAlignment(qint64(NSTextAlignment::center));
    textView_->setPlacehoderColor(palette::paleText());
    textView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self));
    textView_->setReturnKeyType(UIReturnKeyType::send);
    bottomContentView_->addSubview(textView_);
    symbolButton_ =
        UIButton::create(CGRect(textView_->frame().maxX(), kBarTextTop, kBarButtonSize, kBarButtonSize));
    symbolButton_->setHidden(true);
    symbolButton_->setImageEdgeInsets(UIEdgeInsets(5, 5, 5, 5));
    symbolButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("wink-50-selected"), CGSize(34, 34)),
                            UIControlState::normal);
    symbolButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("im_answer_keyboad"), CGSize(34, 34)),
                            UIControlState::selected);
    bottomContentView_->addSubview(symbolButton_);
    // The symbol button stays hidden: the text view takes its place.
    {
        // Widened from w - 93 to w - 54 so the plus button placed at its maxX ends at the right
        // edge: with w = 320 the text view spans 10 to 276 and the plus button 276 to 320.
        CGRect f = textView_->frame();
        f.size.width += 39;
        textView_->setFrame(f);
    }
    plusButton_ =
        UIButton::create(CGRect(textView_->frame().maxX(), kBarTextTop, kBarButtonSize, kBarButtonSize));
    plusButton_->setImageEdgeInsets(UIEdgeInsets(5, 0, 5, 10));
    plusButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("im_answer_role"), CGSize(34, 34)),
                          UIControlState::normal);
    plusButton_->setImage(PictureOrPlaceholder::named(QStringLiteral("im_answer_keyboad"), CGSize(34, 34)),
                          UIControlState::selected);
    bottomContentView_->addSubview(plusButton_);

    plusButton_->addTarget(self, &MessageToolView::plusButtonClick, UIControlEvent::touchUpInside);
    symbolButton_->addTarget(self, &MessageToolView::symbolButtonClick, UIControlEvent::touchUpInside);
    headerButton_->addTarget(self, &MessageToolView::headerButtonClick, UIControlEvent::touchUpInside);
    switchButton_->addTarget(self, &MessageToolView::switchButtonClick, UIControlEvent::touchUpInside);

    // Each keyboard notice in the app reaches these handlers, which is why keyboardWillShow checks
    // ownsFirstResponder; the observers are tied to lifetime_ and guarded on self.
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(lifetime_, UIKeyboardWillShowNotification,
                       weakGuard(self, [this](const Notification& note) { keyboardWillShow(note); }));
    center.addObserver(lifetime_, UIKeyboardWillHideNotification,
                       weakGuard(self, [this](const Notification& note) { keyboardWillHide(note); }));
    // A new role name re-lays the top strip and rebuilds the placeholder.
    headerLabel_->textChanged.connect(lifetime_,
                                      weakGuard(self, [this](const QString&) { headerLabelTextChanged(); }));
}

void MessageToolView::showInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    const CGRect b = view->bounds();
    // Bottom on the host's bottom, width the host's: a host 568 high and a bar 54 high give y =
    // 514.
    setFrame(CGRect(0, b.size.height - bounds().size.height, b.size.width, bounds().size.height));
    view->addSubview(sharedView());
}

std::shared_ptr<UIView> MessageToolView::hitTest(CGPoint point, UIEvent* event) {
    // A hidden, non-interactive or near-transparent bar skips its own candidates and leaves it to
    // the default test.
    if (!isHidden() && isUserInteractionEnabled() && alpha() > 0.01) {
        for (UIView* target :
             {static_cast<UIView*>(headerButton_.get()), static_cast<UIView*>(switchButton_.get()),
              static_cast<UIView*>(textView_.get())}) {
            // The point is converted into each candidate's coordinates, since two of them lie in
            // the strip above the bar.
            const CGPoint p = target->convertPointFromView(point, this);
            if (target->isHidden() || !target->isUserInteractionEnabled() || !target->pointInside(p, event))
                continue;
            if (auto hit = target->hitTest(p, event)) return hit;
        }
    }
    return UIView::hitTest(point, event);
}

void MessageToolView::headerLabelTextChanged() {
    const CGFloat middle = headerLabel_->center().y;
    switchButton_->sizeToFit();
    // Measured on one line whatever its present width, so that a longer name
    // than the last one is whole; cut only where "换一批" and the counter
    // leave no room.
    const CGFloat room =
        tipLabel_->frame().minX() - 5 - switchButton_->frame().width() - headerLabel_->frame().minX();
    // With w = 320 the counter starts at 265, so a 48-wide switch button leaves room = 265 - 5 -
    // 48 - 60 = 152: a name measuring 200 is cut to 152, one measuring 90 keeps 90, and max(0, …)
    // keeps a negative room from giving a negative width.
    CGSize size = headerLabel_->sizeThatFits(CGSize(10000, 20));
    size.width = std::max<CGFloat>(0, std::min(size.width, room));
    CGRect label = headerLabel_->frame();
    label.size = size;
    label.origin.y = middle - label.size.height / 2;
    headerLabel_->setFrame(label);
    CGRect f = switchButton_->frame();
    // The switch button follows the label 5 points after its end, centred on the same middle.
    f.origin.x = label.maxX() + 5;
    f.origin.y = middle - f.size.height / 2;
    switchButton_->setFrame(f);
    textView_->setAttributePlacehoder(generatePlaceHolderWithRoleName(headerLabel_->text()));
}

// The mention colour covers the first mention.size() characters, that is "@" and the name; the
// rest stays faint, and one font spans the whole string.
NSAttributedString MessageToolView::generatePlaceHolderWithRoleName(const QString& roleName) {
    const QString mention = QStringLiteral("@%1").arg(roleName);
    NSAttributedString out(QStringLiteral("%1犀利神回复,不少于5个字").arg(mention));
    out.addForegroundColor(palette::faint(), NSRange(0, out.length()));
    out.addForegroundColor(palette::roleMention(), NSRange(0, mention.size()));
    out.addFont(textfont::body(), NSRange(0, out.length()));
    return out;
}

// The text view holds focus in the system-keyboard state, the hidden field in the panel states.
bool MessageToolView::ownsFirstResponder() const {
    return textView_->isFirstResponder() || hiddenTextField_->isFirstResponder();
}

// Selection follows the state, so at most one of the two buttons shows its keyboard image.
void MessageToolView::setState(quint64 state) {
    state_ = state;
    plusButton_->setSelected(state == roleKeyboard);
    symbolButton_->setSelected(state == symbolKeyboard);
}

void MessageToolView::switchToState(quint64 state) {
    // Up only while its responder still holds it: a switch that was refused
    // on its way leaves the old state behind with nothing on screen.
    if (state == state_ && isPop_ && ownsFirstResponder()) return;
    // Closing is never put to the delegate; for other states only an explicit NO stops, no answer
    // counts as yes.
    if (state != closed) {
        if (auto d = delegate()) {
            const auto answer = d->messageToolViewShouldSwitchToState(*this, state);
            if (answer && !*answer) return;
        }
    }
    auto self = std::static_pointer_cast<MessageToolView>(shared_from_this());
    // changingKeyboard_ makes keyboardWillHide ignore a hide raised by the resigns below, so the
    // bar is not closed in the middle of a switch.
    changingKeyboard_ = true;
    // Both responders lose focus and input views first, so only the one chosen below comes up.
    textView_->setInputView(nullptr);
    textView_->resignFirstResponder();
    hiddenTextField_->setInputView(nullptr);
    hiddenTextField_->resignFirstResponder();
    if (state == systemKeyboard || state == roleKeyboard || state == symbolKeyboard) {
        if (state != systemKeyboard) {
            // A missing data source or an absent answer leaves the hidden field without a panel.
            std::shared_ptr<UIView> panel;
            if (auto source = dataSource())
                panel = source->inputViewCustomKeyboardForState(state).value_or(nullptr);
            hiddenTextField_->setInputView(panel);
        }
        changingKeyboard_ = false;
        // Both buttons stay disabled until the delayed step, so a second tap cannot start another
        // switch while this one waits.
        plusButton_->setUserInteractionEnabled(false);
        symbolButton_->setUserInteractionEnabled(false);
        // Holds the bar: the switch finishes even when its owner lets go.
        MainQueue::after(switchDelay, [self, state] {
            self->plusButton_->setUserInteractionEnabled(true);
            self->symbolButton_->setUserInteractionEnabled(true);
            // Its screen left meanwhile: no keyboard for a bar off screen.
            if (!self->window()) return;
            // switching_ tells textViewShouldBeginEditing that this is the bar's own switch, so it
            // does not call switchToState(systemKeyboard) again.
            self->switching_ = true;
            const bool took = state == systemKeyboard ? self->textView_->becomeFirstResponder()
                                                      : self->hiddenTextField_->becomeFirstResponder();
            self->switching_ = false;
            // Refused: the refusal has asked for the state to be in instead.
            if (took) self->setState(state);
        });
    } else if (state == closed) {
        setState(closed);
    }
}

void MessageToolView::keyboardWillShow(const Notification& note) {
    // Notices raised for other responders on the screen leave the bar alone.
    if (!ownsFirstResponder()) return;
    keyboardIsOurs_ = true;
    // The bar is moved by a transform rather than its frame, so setStripHeight can change its
    // height without losing the lift.
    const CGFloat height = UIKeyboard::frameEnd(note).size.height;
    UIView::animate(
        UIKeyboard::duration(note), 0, UIViewAnimationOptions::fromCurve(UIKeyboard::curve(note)),
        weakGuard(shared_from_this(),
                  [this, height] { setTransform(CGAffineTransform::makeTranslation(0, -height)); }),
        weakGuard(shared_from_this(), [this](bool) {
            isPop_ = true;
            const QString text = textView_->text();
            // Caret between the parentheses when the text ends in "@()": "hi @()" of length 6 puts
            // it at 5; skipped while the text view's own "@" handling is placing the caret.
            if (!insert_ && text.endsWith(QStringLiteral("@()")))
                textView_->setSelectedRange(NSRange(text.size() - 1, 0));
        }));
}

void MessageToolView::keyboardWillHide(const Notification& note) {
    // The keyboard has already left its responder here; what counts is
    // whether it was raised for one of ours.
    if (!keyboardIsOurs_ || changingKeyboard_) return;
    // Cleared first, so a second hide notice does not animate or close again.
    keyboardIsOurs_ = false;
    UIView::animate(UIKeyboard::duration(note), 0, UIViewAnimationOptions::fromCurve(UIKeyboard::curve(note)),
                    weakGuard(shared_from_this(), [this] { setTransform(CGAffineTransform::identity()); }),
                    weakGuard(shared_from_this(), [this](bool) {
                        isPop_ = false;
                        // Closing skips the delegate and only resets the state and button
                        // selection.
                        switchToState(closed);
                    }));
}

// No delegate or no answer means editing is allowed; only an explicit NO refuses.
bool MessageToolView::delegateAllowsEditing() {
    auto d = delegate();
    if (!d) return true;
    const auto answer = d->messageToolViewShouldBeginEditing(*this);
    return !answer || *answer;
}

DelegateAnswer<bool> MessageToolView::textViewShouldBeginEditing(UITextView&) {
    // Asked whoever wants the keyboard, the bar's own switch included: the
    // owner may have been asked for another switch, or not at all, and the
    // writer may have changed since.
    if (!delegateAllowsEditing()) {
        // A refusal reroutes to the role panel and keeps the text view from taking focus.
        switchToState(roleKeyboard);
        return false;
    }
    // The bar's own switch is what brings the keyboard here.
    if (!switching_) switchToState(systemKeyboard);
    return true;
}

// Flips the button first: selected opens its panel; deselected returns to the system keyboard
// unless the delegate refuses, which flips the button back.
void MessageToolView::toggleButton(UIButton& button, quint64 state) {
    button.setSelected(!button.isSelected());
    if (button.isSelected()) {
        switchToState(state);
        return;
    }
    if (!delegateAllowsEditing()) {
        button.setSelected(!button.isSelected());
        return;
    }
    switchToState(systemKeyboard);
}

void MessageToolView::plusButtonClick() {
    toggleButton(*plusButton_, roleKeyboard);
}

void MessageToolView::symbolButtonClick() {
    toggleButton(*symbolButton_, symbolKeyboard);
}

void MessageToolView::headerButtonClick() {
    switchToState(roleKeyboard);
}

void MessageToolView::switchButtonClick() {
    auto self = std::static_pointer_cast<MessageToolView>(shared_from_this());
    // The delegate hears of it right away, while the role panel itself comes up only after
    // switchDelay.
    switchToState(roleKeyboard);
    if (auto d = delegate()) d->messageToolViewDidSwitched(*this);
}

// Returns whether the replacement goes into the text; a lone "\n" is the Send key.
DelegateAnswer<bool> MessageToolView::textView(UITextView& view, NSRange range, const QString& replacement) {
    const QString text = view.text();
    if (replacement == QStringLiteral("\n")) {
        if (text.isEmpty()) {
            TipLabel::showToastWithMessage(QStringLiteral("回复至少一个字哦"), kBarToastTime,
                                           TipLabel::locationTop);
            return false;
        }
        // Send is refused above maxLength (80) by this count; the check during typing below uses
        // StringConvertStandardCharToInt instead.
        if (StringExtension::wordCountOfString(text) > maxLength) {
            TipLabel::showToastWithMessage(barTooLongMessage(), kBarToastTime, TipLabel::locationTop);
            return false;
        }
        if (auto d = delegate()) {
            const auto answer = d->messageToolViewShouldSend(*this);
            if (answer && !*answer) return false;
        }
        // Set before the resign so textViewDidEndEditing, reached when editing stops, hands the
        // text over and clears it.
        send_ = true;
        view.resignFirstResponder();
        // The Send key's line break never joins the text: it was handed over
        // and cleared already.
        return false;
    }
    // Deletions always pass.
    if (replacement.isEmpty()) return true;
    if (replacement == QStringLiteral("@")) {
        // "@()" where the caret is, the caret between the parentheses.
        const NSRange at = range.clampedTo(text.size());
        QString next = text;
        next.replace(at.location, at.length, QStringLiteral("@()"));
        // insert_ stays true only across these steps.
        insert_ = true;
        textView_->setText(next);
        textView_->setSelectedRange(NSRange(at.location + 2, 0));
        insert_ = false;
        // Called directly because returning false means the text view does not apply this change
        // itself.
        textDidChange();
        return false;
    }
    // Typing past the limit is still let through with a toast; only Send refuses it.
    if (StringExtension::StringConvertStandardCharToInt(text) > maxLength)
        TipLabel::showToastWithMessage(barTooLongMessage(), kBarToastTime, TipLabel::locationTop);
    return true;
}

Implemented MessageToolView::textViewDidChange(UITextView&) {
    textDidChange();
    return Implemented::yes;
}

void MessageToolView::textDidChange() {
    updateCounter();
    // A text that is just a line break ends editing instead of growing the bar.
    if (textView_->text() == QStringLiteral("\n")) {
        textView_->resignFirstResponder();
        return;
    }
    fitTextHeight();
}

void MessageToolView::updateCounter() {
    const qint64 n = StringExtension::wordCountOfString(textView_->text());
    // The counter shows from 40 on: 39 leaves it blank, 45 shows "45/80" in the success colour, 85
    // shows "85/80" in the warning colour.
    if (n < 40) {
        tipLabel_->setText(QString());
        tipLabel_->setTextColor(palette::darkInk());
        return;
    }
    tipLabel_->setTextColor(n > maxLength ? palette::warning() : palette::success());
    tipLabel_->setText(QStringLiteral("%1/%2").arg(n).arg(maxLength));
}

void MessageToolView::fitTextHeight() {
    // Measured at the current width with unlimited height; a content height of 60 gives a strip 80
    // high.
    const CGFloat content = textView_->sizeThatFits(CGSize(textView_->bounds().size.width, 0)).height;
    if (content > maxTextHeight) return;  // the text scrolls from here on
    setStripHeight(content + 20, content);
    // All of it fits now: nothing stays scrolled out of sight.
    textView_->setContentOffset(CGPoint(0, 0));
}

// Buttons are centred in the strip: a strip of 80 and a 44-high button give y = 18.
void MessageToolView::setStripHeight(CGFloat stripHeight, CGFloat textHeight) {
    CGRect t = textView_->frame();
    t.size.height = textHeight;
    textView_->setFrame(t);
    const CGFloat w = bounds().size.width;
    bottomContentView_->setFrame(CGRect(0, 0, w, stripHeight));
    for (UIButton* b : {symbolButton_.get(), plusButton_.get()}) {
        CGRect f = b->frame();
        f.origin.y = (stripHeight - f.size.height) / 2;
        b->setFrame(f);
    }
    // Bounds and centre, not the frame: the keyboard's translation stays.
    const CGFloat bottom = center().y + bounds().size.height / 2;
    // Bottom kept: centre 300 with height 54 puts the bottom at 327, and a new height of 80 moves
    // the centre to 287, so the bar grows upward.
    setBounds(CGRect(0, 0, w, stripHeight));
    setCenter(CGPoint(center().x, bottom - stripHeight / 2));
}

void MessageToolView::resetFrame() {
    // One line: strip 54 = text 34 + 20, the same rule fitTextHeight uses.
    setStripHeight(barHeight, kBarTextHeight);
}

Implemented MessageToolView::textViewDidEndEditing(UITextView&) {
    // Cleared on every end of editing, sent or not.
    textView_->setInputView(nullptr);
    if (!send_) return Implemented::yes;
    auto self = std::static_pointer_cast<MessageToolView>(shared_from_this());
    // Read before the text view is cleared, so sendBlock gets the full text.
    const QString text = textView_->text();
    if (sendBlock) sendBlock(text);
    textView_->setText(QString());
    send_ = false;
    resetFrame();
    updateCounter();
    return Implemented::yes;
}

void MessageToolView::restoreText(const QString& text) {
    // The restored text goes in front of whatever was typed since, then counter and height follow.
    textView_->setText(text + textView_->text());
    textDidChange();
}
