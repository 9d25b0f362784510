/*
 * Builds and runs a modal alert. create stores the button titles, cancel first when its title is
 * not null, and builds one button per title. layoutSubviews stacks the labels, the optional field
 * and the buttons in a box of fixed width and centres that box above the keyboard. show places the
 * alert in a window of its own and makes that window key. A button's touch reaches clicked, which
 * ends editing, calls the delegate and then onClick, and closes the alert. A static list of shown
 * alerts holds each alert while it is up and decides which window takes the keys after close.
 */
#include "platform/ui/UIAlertView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace {
constexpr CGFloat padding = 16;
constexpr CGFloat buttonHeight = 44;
constexpr CGFloat hairline = 0.5;

// Holds a strong reference to each alert from show to close, so an alert the caller has dropped
// still stays up; the newest alert is at the back.
std::vector<std::shared_ptr<UIAlertView>>& shown() {
    static std::vector<std::shared_ptr<UIAlertView>> alerts;
    return alerts;
}

UIColor separatorColor() {
    return UIColor::colorWithWhite(0.8);
}

// Separators are made anew on each layout pass, because layoutSubviews removes every box child
// except the labels and the field.
std::shared_ptr<UIView> line() {
    auto v = UIView::create();
    v->setBackgroundColor(separatorColor());
    v->setUserInteractionEnabled(false);
    return v;
}
}  // namespace

std::shared_ptr<UIAlertView> UIAlertView::create(const QString& title, const QString& message,
                                                 std::weak_ptr<UIAlertViewDelegate> delegate,
                                                 const QString& cancelButtonTitle,
                                                 const QStringList& otherButtonTitles) {
    // Uses plain new because the constructor is protected.
    std::shared_ptr<UIAlertView> alert(new UIAlertView());
    alert->delegate_ = std::move(delegate);
    // Only a null title means no cancel button; an empty but non-null title still adds one at
    // index 0.
    alert->hasCancel_ = !cancelButtonTitle.isNull();
    if (alert->hasCancel_) alert->titles_ << cancelButtonTitle;
    alert->titles_ << otherButtonTitles;
    alert->titleLabel_->setText(title);
    alert->messageLabel_->setText(message);
    // build must run after the alert is owned by the shared_ptr, because it calls
    // shared_from_this.
    alert->build();
    return alert;
}

// Spans the main screen behind a dimming backdrop; show later resizes the view to its window.
UIAlertView::UIAlertView() : UIView(UIScreen::mainScreen().bounds()) {
    setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    box_ = UIView::create();
    box_->setBackgroundColor(UIColor::colorWithWhite(0.97));
    box_->layer()->setCornerRadius(13);
    box_->setClipsToBounds(true);
    addSubview(box_);
    titleLabel_ = UILabel::create();
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(17));
    messageLabel_ = UILabel::create();
    messageLabel_->setFont(UIFont::systemFontOfSize(13));
    for (const auto& label : {titleLabel_, messageLabel_}) {
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::center);
        box_->addSubview(label);
    }
}

UIAlertView::~UIAlertView() = default;

QString UIAlertView::title() const {
    return titleLabel_->text();
}
QString UIAlertView::message() const {
    return messageLabel_->text();
}

QString UIAlertView::buttonTitleAtIndex(int index) const {
    // An index out of range gives a null QString.
    return index >= 0 && index < titles_.size() ? titles_.at(index) : QString();
}

// For example, with a cancel button and no other titles, titles_ has size 1, so first is 1 and the
// result is -1.
int UIAlertView::firstOtherButtonIndex() const {
    const int first = hasCancel_ ? 1 : 0;
    return first < titles_.size() ? first : -1;
}

void UIAlertView::setAlertViewStyle(UIAlertViewStyle style) {
    if (style == style_) return;
    style_ = style;
    // The field is created once, on first use; switching back to the default style only hides it.
    if (style_ == UIAlertViewStyle::plainTextInput && !field_) {
        // The field is 270 - 2 * 16 = 238 wide.
        field_ = UITextField::create(CGRect(0, 0, boxWidth - 2 * padding, 30));
        field_->setFont(UIFont::systemFontOfSize(13));
        field_->setBackgroundColor(UIColor::whiteColor());
        field_->layer()->setBorderWidth(hairline);
        field_->layer()->setBorderColor(UIColor::colorWithWhite(0.6));
        field_->setLeftView(UIView::create(CGRect(0, 0, 5, 30)));
        field_->leftView()->setBackgroundColor(UIColor::clearColor());
        field_->setLeftViewMode(UITextFieldViewMode::always);
        box_->addSubview(field_);
    }
    if (field_) field_->setHidden(style_ != UIAlertViewStyle::plainTextInput);
    setNeedsLayout();
}

std::shared_ptr<UITextField> UIAlertView::textFieldAtIndex(int index) const {
    // Returns null for any index but 0, and also when the style is not input, even if the field
    // exists.
    return index == 0 && style_ == UIAlertViewStyle::plainTextInput ? field_ : nullptr;
}

void UIAlertView::build() {
    for (qsizetype i = 0; i < titles_.size(); ++i) {
        auto button = UIButton::create();
        button->setTitle(titles_.at(i), UIControlState::normal);
        button->setTitleColor(UIColor::colorWithRed(0, 122 / 255.0, 1), UIControlState::normal);
        // The bold cancel title appears only with exactly two titles, the side-by-side layout.
        const bool bold = hasCancel_ && i == 0 && titles_.size() == 2;
        button->titleLabel()->setFont(bold ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(17));
        const int index = int(i);
        // The action captures a weak pointer: the alert owns its buttons, so a strong capture
        // would keep the alert alive through its own button.
        std::weak_ptr<UIAlertView> weak = std::static_pointer_cast<UIAlertView>(shared_from_this());
        button->addAction(
            [weak, index](UIControl&) {
                if (auto self = weak.lock()) self->clicked(index);
            },
            UIControlEvent::touchUpInside);
        buttons_.push_back(button);
    }
}

void UIAlertView::layoutSubviews() {
    // Box contents from the top; the box is centred in the room above the keyboard.
    for (const auto& child : std::vector(box_->subviews())) {
        if (child != titleLabel_ && child != messageLabel_ && child != field_) child->removeFromSuperview();
    }
    const CGFloat inner = boxWidth - 2 * padding;
    CGFloat y = 20;
    for (const auto& label : {titleLabel_, messageLabel_}) {
        // An empty label is hidden and takes no vertical space.
        if (label->text().isEmpty()) {
            label->setHidden(true);
            continue;
        }
        label->setHidden(false);
        const CGSize s = label->sizeThatFits(CGSize(inner, 0));
        label->setFrame(CGRect(padding, y, inner, s.height));
        y += s.height + 4;
    }
    if (field_ && style_ == UIAlertViewStyle::plainTextInput) {
        field_->setFrame(CGRect(padding, y + 8, inner, 30));
        y += 8 + 30;
    }
    y += 16;
    // Exactly two buttons share one row; any other count stacks the buttons one per row.
    const bool sideBySide = buttons_.size() == 2;
    if (!buttons_.empty()) {
        auto top = line();
        top->setFrame(CGRect(0, y, boxWidth, hairline));
        box_->addSubview(top);
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const auto& b = buttons_[i];
        if (sideBySide) {
            // Each of the two buttons is 135 wide, at x 0 and x 135; the split line sits at x 135.
            b->setFrame(CGRect(i * boxWidth / 2, y + hairline, boxWidth / 2, buttonHeight));
            if (i == 1) {
                auto split = line();
                split->setFrame(CGRect(boxWidth / 2, y, hairline, buttonHeight + hairline));
                box_->addSubview(split);
            }
        } else {
            // Each stacked row is 44.5 tall: the button plus the hairline above it.
            const CGFloat top = y + hairline + i * (buttonHeight + hairline);
            b->setFrame(CGRect(0, top, boxWidth, buttonHeight));
            if (i > 0) {
                auto sep = line();
                sep->setFrame(CGRect(0, top - hairline, boxWidth, hairline));
                box_->addSubview(sep);
            }
        }
        box_->addSubview(b);
    }
    const CGFloat rows = sideBySide ? 1 : CGFloat(buttons_.size());
    // For example, a 20-high title only, with two buttons: y = 20 + 20 + 4 + 16 = 60, so height =
    // 60 + 44.5 = 104.5; with three buttons, height = 60 + 3 * 44.5 = 193.5.
    const CGFloat height = y + rows * (buttonHeight + hairline);
    const CGRect b = bounds();
    // While a keyboard is up, the box centres in the space above the keyboard's top; the max with
    // 20 keeps a tall box off the top edge.
    const CGFloat room = keyboardTop_ > 0 ? keyboardTop_ : b.size.height;
    box_->setFrame(
        CGRect((b.size.width - boxWidth) / 2, std::max<CGFloat>(20, (room - height) / 2), boxWidth, height));
}

void UIAlertView::show() {
    // Calling show again while the alert is up does nothing.
    if (window_) return;
    auto self = std::static_pointer_cast<UIAlertView>(shared_from_this());
    // The current key window is saved before the alert's window exists, so close can hand the keys
    // back to it.
    previousKey_ = UIWindow::keyWindow();
    window_ = UIWindow::create();
    window_->setWindowLevel(alertWindowLevel);
    window_->setBackgroundColor(UIColor::clearColor());
    setFrame(window_->bounds());
    setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    window_->addSubview(self);
    shown().push_back(self);
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<UIAlertView> weak = self;
    center.addObserver(lifetime_, UIKeyboardWillShowNotification, [weak](const Notification& n) {
        auto alert = weak.lock();
        // The box moves only when the alert's own field is editing, not for keyboards raised
        // elsewhere.
        if (!alert || !alert->field_ || !alert->field_->isFirstResponder()) return;
        alert->keyboardTop_ = UIKeyboard::frameEnd(n).origin.y;
        alert->setNeedsLayout();
    });
    center.addObserver(lifetime_, UIKeyboardWillHideNotification, [weak](const Notification&) {
        if (auto alert = weak.lock()) {
            alert->keyboardTop_ = 0;
            alert->setNeedsLayout();
        }
    });
    window_->makeKeyAndVisible();
    setNeedsLayout();
    layoutIfNeeded();
    // The field becomes first responder only after its window is key and laid out.
    if (auto field = textFieldAtIndex(0)) field->becomeFirstResponder();
}

void UIAlertView::clicked(int index) {
    // The local strong reference keeps the alert alive through close, which removes it from the
    // shown list and from its window.
    auto self = std::static_pointer_cast<UIAlertView>(shared_from_this());
    // A click after close does nothing.
    if (!window_) return;
    // The field's editing ends before the answer is read, as on the phone.
    endEditing(true);
    if (auto d = delegate()) d->alertView(*this, index);
    if (onClick) onClick(*this, index);
    close();
}

// Both arguments are ignored; neither the delegate nor onClick is called.
void UIAlertView::dismissWithClickedButtonIndex(int, bool) {
    auto self = std::static_pointer_cast<UIAlertView>(shared_from_this());
    endEditing(true);
    close();
}

void UIAlertView::close() {
    if (!window_) return;
    auto self = std::static_pointer_cast<UIAlertView>(shared_from_this());
    lifetime_.reset();
    // Moving the window out first makes isVisible false, so a nested close returns early.
    auto window = std::move(window_);
    window_.reset();
    removeFromSuperview();
    window->setHidden(true);
    std::erase(shown(), self);
    // The keys move only if this alert's window held them.
    if (window->isKeyWindow()) {
        // Back to the alert below, else to the window that was key before.
        std::shared_ptr<UIWindow> next;
        if (!shown().empty()) next = shown().back()->window_;
        if (!next) next = previousKey_.lock();
        // Closed out of order, the window that was key before may be gone:
        // the topmost window still shown takes the keys, never a hidden one.
        if (!next || next->isHidden()) {
            const auto windows = UIWindow::visibleWindows();
            next = windows.empty() ? nullptr : windows.back();
        }
        if (next) next->makeKeyWindow();
    }
    UIWindow::displayPass();
}

// Returns a copy of the list, so callers may show or close alerts while they iterate it.
std::vector<std::shared_ptr<UIAlertView>> UIAlertView::visibleAlerts() {
    return shown();
}
