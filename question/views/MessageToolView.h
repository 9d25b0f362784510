#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class CustomTextView;
class MessageToolViewDataSource;
class MessageToolViewDelegate;
class Notification;
class UIButton;
class UILabel;
class UITextField;

// The answer composer's input bar: a growing text field with a role button,
// and above it the chosen role's avatar and name, "换一批" and a length
// counter. It switches between the system keyboard (state 0), the data
// source's role panel (1), a symbol panel whose button stays hidden (2) and
// closed (3), enforces the send length and hands the text to sendBlock on
// the Send key. It knows nothing of roles or of the server.
class MessageToolView : public UIView, public UITextViewDelegate {
public:
    enum State : quint64 { systemKeyboard = 0, roleKeyboard = 1, symbolKeyboard = 2, closed = 3 };
    static constexpr CGFloat barHeight = 54;
    static constexpr CGFloat topStripHeight = 40;
    static constexpr qint64 maxLength = 80;
    // The text view grows up to this content height, then scrolls.
    static constexpr CGFloat maxTextHeight = 100;
    static constexpr double switchDelay = 0.1;

    // A bar as wide as the screen, 54 high.
    static std::shared_ptr<MessageToolView> messageToolView();
    static std::shared_ptr<MessageToolView> create(const CGRect& frame);
    ~MessageToolView() override;

    std::shared_ptr<MessageToolViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<MessageToolViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<MessageToolViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MessageToolViewDelegate> d) { delegate_ = std::move(d); }

    std::function<void(const QString& text)> sendBlock;

    UIButton* headerButton() const { return headerButton_.get(); }
    UILabel* headerLabel() const { return headerLabel_.get(); }
    CustomTextView* textView() const { return textView_.get(); }
    UIButton* switchButton() const { return switchButton_.get(); }
    UIButton* symbolButton() const { return symbolButton_.get(); }
    UIButton* plusButton() const { return plusButton_.get(); }
    UIView* topContenView() const { return topContenView_.get(); }
    UIView* bottomContentView() const { return bottomContentView_.get(); }
    UILabel* tipLabel() const { return tipLabel_.get(); }
    UITextField* hiddenTextField() const { return hiddenTextField_.get(); }

    quint64 state() const { return state_; }
    // Also selects the plus button (1) or the symbol button (2).
    void setState(quint64 state);
    bool isPop() const { return isPop_; }
    bool isChangingKeyboard() const { return changingKeyboard_; }
    bool isSend() const { return send_; }
    // Set only while a typed "@" is being turned into "@()".
    bool isInsert() const { return insert_; }

    // The bar's bottom on the bottom of the host's visible area.
    void showInView(const std::shared_ptr<UIView>& view);
    void switchToState(quint64 state);
    // Back to one line after a send, the bottom edge kept.
    void resetFrame();
    // The placeholder for a role: "@name" in blue, then the hint.
    static NSAttributedString generatePlaceHolderWithRoleName(const QString& roleName);
    // Puts back a text handed to sendBlock (the answer failed), followed by
    // whatever was typed since.
    void restoreText(const QString& text);

    // The header button, the switch button and the text view take touches
    // inside them even above the bar's frame.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

    // ---- The text view's delegate.
    DelegateAnswer<bool> textViewShouldBeginEditing(UITextView& textView) override;
    DelegateAnswer<bool> textView(UITextView& textView, NSRange range, const QString& replacement) override;
    Implemented textViewDidChange(UITextView& textView) override;
    Implemented textViewDidEndEditing(UITextView& textView) override;

    void plusButtonClick();
    void symbolButtonClick();
    void headerButtonClick();
    void switchButtonClick();

protected:
    explicit MessageToolView(const CGRect& frame);

private:
    void build();
    void headerLabelTextChanged();
    void keyboardWillShow(const Notification& note);
    void keyboardWillHide(const Notification& note);
    void toggleButton(UIButton& button, quint64 state);
    bool delegateAllowsEditing();
    // Counter, growth: what follows every change of the text.
    void textDidChange();
    void updateCounter();
    void fitTextHeight();
    void setStripHeight(CGFloat stripHeight, CGFloat textHeight);
    bool ownsFirstResponder() const;

    std::weak_ptr<MessageToolViewDataSource> dataSource_;
    std::weak_ptr<MessageToolViewDelegate> delegate_;
    std::shared_ptr<UIButton> headerButton_;
    std::shared_ptr<UILabel> headerLabel_;
    std::shared_ptr<CustomTextView> textView_;
    std::shared_ptr<UIButton> switchButton_;
    std::shared_ptr<UIButton> symbolButton_;
    std::shared_ptr<UIButton> plusButton_;
    std::shared_ptr<UIView> topContenView_;
    std::shared_ptr<UIView> bottomContentView_;
    std::shared_ptr<UILabel> tipLabel_;
    std::shared_ptr<UITextField> hiddenTextField_;
    quint64 state_ = closed;
    bool isPop_ = false;
    bool changingKeyboard_ = false;
    bool send_ = false;
    bool insert_ = false;
    // The keyboard on screen was raised for one of the bar's responders.
    bool keyboardIsOurs_ = false;
    // The bar's own delayed step makes the text view first responder.
    bool switching_ = false;
    Lifetime lifetime_;  // last: observers end first
};
