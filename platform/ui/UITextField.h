#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyInput.h"

#include <optional>

class UITextField;

inline constexpr char UITextFieldTextDidBeginEditingNotification[] =
    "UITextFieldTextDidBeginEditingNotification";
inline constexpr char UITextFieldTextDidChangeNotification[] = "UITextFieldTextDidChangeNotification";
inline constexpr char UITextFieldTextDidEndEditingNotification[] = "UITextFieldTextDidEndEditingNotification";

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    // A no keeps the field from editing (the keyboard does not come up).
    virtual DelegateAnswer<bool> textFieldShouldBeginEditing(UITextField&) { return std::nullopt; }
    virtual Implemented textFieldDidBeginEditing(UITextField&) { return Implemented::no; }
    virtual Implemented textFieldDidEndEditing(UITextField&) { return Implemented::no; }
    // Asked before every user edit: the UTF-16 range of the current text that
    // `replacement` would replace ("" for a delete). A no drops the edit.
    virtual DelegateAnswer<bool> textField(UITextField&, NSRange /*shouldChangeCharactersInRange*/,
                                           const QString& /*replacementString*/) {
        return std::nullopt;
    }
    // The clear button was tapped; a no keeps the text.
    virtual DelegateAnswer<bool> textFieldShouldClear(UITextField&) { return std::nullopt; }
    // The return key was pressed. The field does not resign by itself.
    virtual DelegateAnswer<bool> textFieldShouldReturn(UITextField&) { return std::nullopt; }
};

// A one-line text input. A tap begins editing (when the delegate agrees):
// the field becomes first responder and the keyboard comes up. Typed keys,
// input-method commits, backspace and the clear button go through the
// delegate's check and then change the text, send editing-changed and post
// UITextFieldTextDidChangeNotification with the field as object. Setting the
// text from code does none of that.
//
// Resigning ends editing in this order: the responder is resigned, then the
// delegate's did-end, editing-did-end and the did-end notification, and only
// then does resignFirstResponder return to the caller.
//
// A secure field draws bullets and never hands its text to the driver.
class UITextField : public UIControl, public UIKeyInput {
public:
    static std::shared_ptr<UITextField> create(const CGRect& frame = CGRect());
    ~UITextField() override;

    std::shared_ptr<UITextField> sharedField() {
        return std::static_pointer_cast<UITextField>(shared_from_this());
    }

    QString text() const { return editor_.text(); }
    // From code: no delegate, no notification; the caret goes to the end.
    void setText(const QString& text);

    QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString& placeholder);
    // Wins over the plain placeholder; runs without colour use the placeholder grey.
    const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(const std::optional<NSAttributedString>& placeholder);

    UIFont font() const { return font_; }
    void setFont(const UIFont& font);
    UIColor textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    // The caret's colour is the tint colour (UIView::setTintColor).

    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode);
    std::shared_ptr<UIView> leftView() const { return leftView_; }
    void setLeftView(const std::shared_ptr<UIView>& view);
    UITextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(UITextFieldViewMode mode);

    UIReturnKeyType returnKeyType() const override { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);

    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editor_.isEditing(); }
    // The caret or selection, in UTF-16 units.
    NSRange selectedRange() const { return editor_.selection(); }
    void setSelectedRange(NSRange range);

    // ---- Input views for the keyboard area.
    std::shared_ptr<UIView> inputView() const override { return editor_.inputView; }
    void setInputView(const std::shared_ptr<UIView>& view) { editor_.inputView = view; }
    std::shared_ptr<UIView> inputAccessoryView() const override { return editor_.inputAccessoryView; }
    void setInputAccessoryView(const std::shared_ptr<UIView>& view) { editor_.inputAccessoryView = view; }
    bool showsKeyboard() const override { return true; }

    // ---- Responder.
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // ---- Key input (the keyboard, the host, the driver).
    bool hasText() const override { return !editor_.text().isEmpty(); }
    void insertText(const QString& text) override;
    void deleteBackward() override;
    void setMarkedText(const QString& text) override;
    QString markedText() const override { return editor_.marked(); }
    bool moveCaret(int characters) override;

    // ---- Geometry of the parts, in the field's coordinates.
    // The text's area: after the left view and, while the clear button
    // shows, a few points short of it. The text is clipped to it.
    CGRect textRectForBounds(const CGRect& bounds) const;
    CGRect clearButtonRectForBounds(const CGRect& bounds) const;
    CGRect leftViewRectForBounds(const CGRect& bounds) const;

    // The text (bullets when secure), else the placeholder.
    QString driverText() const override;

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    CGSize sizeThatFits(CGSize size) const override;

protected:
    explicit UITextField(const CGRect& frame);

private:
    // The delegate's check of a user edit.
    TextEditor::Check check();
    // After a key: redraws, and reports a changed text.
    void keyDone(TextEditor::Edit edit);
    void userChanged();
    bool clearButtonShown() const;
    QString displayed() const;

    TextEditor editor_;
    QString placeholder_;
    std::optional<NSAttributedString> attributedPlaceholder_;
    UIFont font_;
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::never;
    std::shared_ptr<UIView> leftView_;
    UITextFieldViewMode leftViewMode_ = UITextFieldViewMode::never;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::defaultKey;
    bool secure_ = false;
    std::weak_ptr<UITextFieldDelegate> delegate_;
};
