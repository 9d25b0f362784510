#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/foundation/Signal.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyInput.h"
#include "platform/ui/UIScrollView.h"

class UITextView;

inline constexpr char UITextViewTextDidBeginEditingNotification[] =
    "UITextViewTextDidBeginEditingNotification";
inline constexpr char UITextViewTextDidChangeNotification[] = "UITextViewTextDidChangeNotification";
inline constexpr char UITextViewTextDidEndEditingNotification[] = "UITextViewTextDidEndEditingNotification";

// Also the scroll view's delegate: a drag start (scrollViewWillBeginDragging)
// lets the owner end editing.
class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual DelegateAnswer<bool> textViewShouldBeginEditing(UITextView&) { return std::nullopt; }
    virtual Implemented textViewDidBeginEditing(UITextView&) { return Implemented::no; }
    virtual Implemented textViewDidEndEditing(UITextView&) { return Implemented::no; }
    // Asked before every user edit with the UTF-16 range it replaces: "\n"
    // for the return key, "" for a delete, else the typed or committed text.
    // A no drops the edit; an accepted one is applied after the answer.
    virtual DelegateAnswer<bool> textView(UITextView&, NSRange /*shouldChangeTextInRange*/,
                                          const QString& /*replacementText*/) {
        return std::nullopt;
    }
    // After a user edit (never after a set from code).
    virtual Implemented textViewDidChange(UITextView&) { return Implemented::no; }
};

// A multi-line text input on a scroll view. Text wraps at the width inside
// the container inset (8 pt above and below) and a line-fragment padding of
// 5 pt each side; the content size follows the text, and when it is taller
// than the view the view scrolls to keep the caret in sight. User edits go through the delegate's check and
// then post UITextViewTextDidChangeNotification with the view as object and
// call textViewDidChange. `textChanged` also fires for sets from code.
class UITextView : public UIScrollView, public UIKeyInput {
public:
    static std::shared_ptr<UITextView> create(const CGRect& frame = CGRect());
    ~UITextView() override;

    std::shared_ptr<UITextView> sharedTextView() {
        return std::static_pointer_cast<UITextView>(shared_from_this());
    }

    QString text() const { return editor_.text(); }
    // From code: the caret moves to the end; textChanged fires, nothing else.
    void setText(const QString& text);

    UIFont font() const { return font_; }
    void setFont(const UIFont& font);
    UIColor textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    UIEdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(const UIEdgeInsets& inset);
    static constexpr CGFloat lineFragmentPadding = 5;

    // The caret (length 0) or selection, in UTF-16 units; clamped to the text.
    NSRange selectedRange() const { return editor_.selection(); }
    void setSelectedRange(NSRange range);

    UIReturnKeyType returnKeyType() const override { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    // Also set as the scroll view's delegate.
    std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UITextViewDelegate> delegate);

    // Any change of the text, from the user or from code.
    Signal<> textChanged;

    bool isEditing() const { return editor_.isEditing(); }

    // The fitting size at the given width: the content height for it (the
    // whole text with the insets). contentSize() is that at the view's width.
    CGSize sizeThatFits(CGSize size) const override;

    // ---- Input views.
    std::shared_ptr<UIView> inputView() const override { return editor_.inputView; }
    void setInputView(const std::shared_ptr<UIView>& view) { editor_.inputView = view; }
    std::shared_ptr<UIView> inputAccessoryView() const override { return editor_.inputAccessoryView; }
    void setInputAccessoryView(const std::shared_ptr<UIView>& view) { editor_.inputAccessoryView = view; }
    bool showsKeyboard() const override { return true; }

    // ---- Responder.
    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // ---- Key input.
    bool hasText() const override { return !editor_.text().isEmpty(); }
    void insertText(const QString& text) override;
    void deleteBackward() override;
    void setMarkedText(const QString& text) override;
    QString markedText() const override { return editor_.marked(); }
    bool moveCaret(int characters) override;

    QString driverText() const override { return editor_.text(); }
    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void touchesMoved(const UITouches& touches, UIEvent* event) override;
    void touchesEnded(const UITouches& touches, UIEvent* event) override;
    void touchesCancelled(const UITouches& touches, UIEvent* event) override;

protected:
    explicit UITextView(const CGRect& frame);

private:
    // The delegate's check of a user edit.
    TextEditor::Check check();
    // After a key: redraws, and reports a changed text.
    void keyDone(TextEditor::Edit edit);
    void userChanged();
    void scrollToCaret();
    void updateContentSize();
    NSTextAttributes attributes() const;
    NSAttributedString attributed(const QString& text) const;
    CGFloat textWidth(CGFloat viewWidth) const;

    TextEditor editor_;
    UIFont font_;
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    UIEdgeInsets inset_{8, 0, 8, 0};
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::defaultKey;
    bool editable_ = true;
    std::weak_ptr<UITextViewDelegate> delegate_;
};
