#pragma once

// The key at the keyboard's bottom right and what it is labelled.
enum class UIReturnKeyType { defaultKey, go, next, search, send, done };

// When an accessory of a text field (clear button, left view) shows.
enum class UITextFieldViewMode { never, whileEditing, unlessEditing, always };

namespace text_input {
// The return key's label on the keyboard stand-in.
inline const char16_t* returnKeyTitle(UIReturnKeyType type) {
    switch (type) {
        case UIReturnKeyType::go:
            return u"前往";
        case UIReturnKeyType::next:
            return u"下一项";
        case UIReturnKeyType::search:
            return u"搜索";
        case UIReturnKeyType::send:
            return u"发送";
        case UIReturnKeyType::done:
            return u"完成";
        case UIReturnKeyType::defaultKey:
            break;
    }
    return u"换行";
}

inline bool showsAccessory(UITextFieldViewMode mode, bool editing) {
    switch (mode) {
        case UITextFieldViewMode::never:
            return false;
        case UITextFieldViewMode::whileEditing:
            return editing;
        case UITextFieldViewMode::unlessEditing:
            return !editing;
        case UITextFieldViewMode::always:
            return true;
    }
    return false;
}
}  // namespace text_input

#include "platform/ui/NSRange.h"

#include <QtCore/QString>

namespace text_input {
// What one backspace removes: the selection, else the character before the
// caret (both units of a surrogate pair). Empty at the start.
inline NSRange deletionRange(const QString& text, NSRange selection) {
    selection = selection.clampedTo(text.size());
    if (selection.length > 0) return selection;
    const qsizetype caret = selection.location;
    if (caret == 0) return {0, 0};
    if (caret >= 2 && text.at(caret - 1).isLowSurrogate() && text.at(caret - 2).isHighSurrogate())
        return {caret - 2, 2};
    return {caret - 1, 1};
}
}  // namespace text_input
