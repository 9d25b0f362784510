#pragma once
#include "platform/ui/UITextInputTraits.h"

#include <QtCore/QString>

// What the keyboard, the host's keys and input method and the UI driver talk
// to: the first responder when it takes text. Every edit goes through the
// input's own checks (its delegate) before it changes anything.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;

    virtual bool hasText() const = 0;
    // Typed or committed text at the caret (replacing the marked text). "\n"
    // is the return key.
    virtual void insertText(const QString& text) = 0;
    virtual void deleteBackward() = 0;
    // An input method's preedit: shown at the caret, not part of the text.
    // An empty text clears it.
    virtual void setMarkedText(const QString& text) = 0;
    virtual QString markedText() const = 0;
    // The left and right arrow keys: the caret moves by `characters`
    // (negative: backwards). False where the input has no caret to move.
    virtual bool moveCaret(int characters) {
        (void)characters;
        return false;
    }
    virtual UIReturnKeyType returnKeyType() const = 0;
};
