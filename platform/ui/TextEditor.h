#pragma once
#include "platform/ui/NSRange.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class NSAttributedString;
class QColor;
class UIColor;
class UIResponder;
class UIView;
struct NSTextAttributes;

// The editing core the two text inputs share (UITextField, UITextView): the
// text, the caret or selection in UTF-16 units, the input method's marked
// text, whether editing runs and the input views; and the one path every user
// edit takes through the owner's check. The owner keeps its own delegate,
// notifications and drawing.
class TextEditor {
public:
    // The owner's check of a user edit: the range of the current text and its
    // replacement ("" for a delete); false drops the edit.
    using Check = std::function<bool(NSRange, const QString&)>;

    // What a key did.
    enum class Edit {
        none,     // nothing to do
        marked,   // only the marked text changed
        refused,  // the check said no (the marked text may have gone)
        applied,  // the text changed
    };

    const QString& text() const { return text_; }
    const QString& marked() const { return marked_; }
    NSRange selection() const { return selection_; }
    bool isEditing() const { return editing_; }

    // From code: the marked text goes and the caret moves to the end.
    void setText(const QString& text);
    void setSelection(NSRange range);  // clamped to the text
    void moveCaretToEnd() { selection_ = NSRange(text_.size(), 0); }
    // An arrow key: the caret moves by whole characters (a surrogate pair or
    // a base with its marks is one), backwards for a negative count; a
    // selection collapses to its side first. False when nothing moved or
    // while the input method composes.
    bool moveCaret(int characters);
    void clearMarked() { marked_.clear(); }
    // An input method's preedit; ignored (false) while not editing.
    bool setMarked(const QString& text);

    // One user edit: asks `check`, then applies to the text as it is after
    // the answer (the check may have changed it) with the caret after it.
    bool replace(NSRange range, const QString& replacement, const Check& check);
    // Typed or committed text at the caret, replacing the marked text.
    Edit insert(const QString& text, const Check& check);
    // The backspace key: shortens the marked text first, else removes the
    // selection or the character before the caret.
    Edit deleteBackward(const Check& check);

    // Editing begins when the owner becomes first responder: `shouldBegin`
    // may refuse, `become` is the responder's own step, `began` the owner's
    // callbacks. The keyboard follows once `began` has run.
    bool begin(const UIResponder& owner, const std::function<bool()>& shouldBegin,
               const std::function<bool()>& become, const std::function<void()>& began);
    // Editing ends with the resign: the marked text goes, then `ended` runs,
    // then the keyboard follows.
    bool end(const UIResponder& owner, const std::function<bool()>& resign,
             const std::function<void()>& ended);

    // The text as shown while composing: `head` (the text before the caret,
    // as the owner shows it), the marked text underlined, then `tail`.
    NSAttributedString composed(const QString& head, const QString& tail,
                                const NSTextAttributes& attributes) const;
    // The caret is drawn in the tint colour, the system blue without one.
    static QColor caretColor(const UIColor& tint);

    std::shared_ptr<UIView> inputView;
    std::shared_ptr<UIView> inputAccessoryView;

private:
    QString text_;
    QString marked_;
    NSRange selection_;
    bool editing_ = false;
};
