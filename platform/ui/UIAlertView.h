#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <functional>

class UIAlertView;
class UIButton;
class UILabel;
class UITextField;
class UIWindow;

class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    // A button was chosen: the cancel button is 0 when there is one, the
    // others follow in order. The alert is dismissed after this returns.
    virtual Implemented alertView(UIAlertView&, int /*clickedButtonAtIndex*/) { return Implemented::no; }
};

enum class UIAlertViewStyle { defaultStyle, plainTextInput };

// A modal alert above everything, toasts included: it shows in a window of
// its own above the app's windows, which is the key window while it is up
// (the previous key window is key again after it is dismissed). Optional
// title and message, a cancel button (index 0) and other buttons (1 ...); a
// chosen button calls the delegate and the callback with its index, then
// the alert goes. The plain-text-input style adds one field (with its
// placeholder) that becomes first responder when the alert shows; the box
// moves up above the keyboard.
class UIAlertView : public UIView {
public:
    static std::shared_ptr<UIAlertView> create(const QString& title, const QString& message,
                                               std::weak_ptr<UIAlertViewDelegate> delegate,
                                               const QString& cancelButtonTitle,
                                               const QStringList& otherButtonTitles = {});
    ~UIAlertView() override;

    QString title() const;
    QString message() const;
    std::shared_ptr<UIAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Runs after the delegate with the chosen index.
    std::function<void(UIAlertView&, int buttonIndex)> onClick;

    UIAlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(UIAlertViewStyle style);
    // The field of the text-input style (index 0); null otherwise.
    std::shared_ptr<UITextField> textFieldAtIndex(int index) const;

    int numberOfButtons() const { return int(titles_.size()); }
    QString buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
    int firstOtherButtonIndex() const;

    // Shows it over everything; the window holding it is made key.
    void show();
    bool isVisible() const { return window_ != nullptr; }
    // Dismisses as if the button had been chosen, without asking the
    // delegate (the phone's programmatic dismissal).
    void dismissWithClickedButtonIndex(int index, bool animated);
    // The alerts on screen, oldest first.
    static std::vector<std::shared_ptr<UIAlertView>> visibleAlerts();

    // The box in the middle (title, message, field, buttons).
    UIView* box() const { return box_.get(); }
    static constexpr CGFloat boxWidth = 270;
    static constexpr int alertWindowLevel = 2000;

    void layoutSubviews() override;

protected:
    UIAlertView();

private:
    void build();
    void clicked(int index);
    void close();

    std::weak_ptr<UIAlertViewDelegate> delegate_;
    QStringList titles_;
    bool hasCancel_ = false;
    UIAlertViewStyle style_ = UIAlertViewStyle::defaultStyle;
    std::shared_ptr<UIView> box_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    std::shared_ptr<UITextField> field_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::shared_ptr<UIWindow> window_;
    std::weak_ptr<UIWindow> previousKey_;
    CGFloat keyboardTop_ = 0;  // 0: no keyboard
    Lifetime lifetime_;
};
