/*
 * Holds the text, selection and marked text of a text input and applies each key or code change to
 * them; user edits go through replace, which asks the owner's check before touching the text.
 * begin and end switch editing_ around the owner's responder change, and insert, deleteBackward
 * and setMarked act only while editing. composed and caretColor give the owner what it draws.
 */
#include "platform/ui/TextEditor.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UITextInputTraits.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QColor>

#include <cstdlib>

void TextEditor::setText(const QString& text) {
    marked_.clear();
    text_ = text;
    moveCaretToEnd();
}

void TextEditor::setSelection(NSRange range) {
    selection_ = range.clampedTo(text_.size());
}

bool TextEditor::moveCaret(int characters) {
    // Nothing moves while marked text is being composed.
    if (characters == 0 || !marked_.isEmpty()) return false;
    const NSRange before = selection_;
    if (selection_.length > 0) {
        // A leftward move collapses to the selection's start, a rightward one to its end, and that
        // alone counts as the move.
        selection_ = NSRange(characters < 0 ? selection_.location : selection_.end(), 0);
        return true;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_);
    finder.setPosition(selection_.location);
    // Each step goes to the next grapheme boundary; at the text's start or end the finder returns
    // -1 and the caret stays, so moving left from 0 returns false.
    for (int i = 0; i < std::abs(characters); ++i) {
        const qsizetype next = characters < 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
        if (next < 0) break;
        selection_ = NSRange(next, 0);
    }
    return selection_ != before;
}

bool TextEditor::setMarked(const QString& text) {
    if (!editing_) return false;
    marked_ = text;
    return true;
}

bool TextEditor::replace(NSRange range, const QString& replacement, const Check& check) {
    // Clamped before the check so it sees a range inside the text, and again after because the
    // check may have shortened the text.
    range = range.clampedTo(text_.size());
    if (check && !check(range, replacement)) return false;
    range = range.clampedTo(text_.size());
    text_.replace(range.location, range.length, replacement);
    // Replacing the range (2, 3) with "xy" puts the caret at 4.
    selection_ = NSRange(range.location + replacement.size(), 0);
    return true;
}

TextEditor::Edit TextEditor::insert(const QString& text, const Check& check) {
    if (!editing_) return Edit::none;
    const bool hadMarked = !marked_.isEmpty();
    marked_.clear();
    // Committing nothing still ends the composition: Edit::marked when there was marked text to
    // drop.
    if (text.isEmpty()) return hadMarked ? Edit::marked : Edit::none;
    return replace(selection_, text, check) ? Edit::applied : Edit::refused;
}

TextEditor::Edit TextEditor::deleteBackward(const Check& check) {
    if (!editing_) return Edit::none;
    if (!marked_.isEmpty()) {
        // Backspace during composition shortens the preedit by one UTF-16 unit and leaves the text
        // alone.
        marked_.chop(1);
        return Edit::marked;
    }
    const NSRange range = text_input::deletionRange(text_, selection_);
    if (range.length == 0) return Edit::none;
    return replace(range, QString(), check) ? Edit::applied : Edit::refused;
}

bool TextEditor::begin(const UIResponder& owner, const std::function<bool()>& shouldBegin,
                       const std::function<bool()>& become, const std::function<void()>& began) {
    // Already editing counts as success, with no callbacks.
    if (owner.isFirstResponder()) return true;
    // shouldBegin isn't asked when the owner can't become first responder.
    if (!owner.canBecomeFirstResponder() || !shouldBegin()) return false;
    UIKeyboard::Transition transition;  // the keyboard follows after the begin callbacks
    if (!become()) return false;
    // editing_ is set only once the responder change has succeeded.
    editing_ = true;
    began();
    return true;
}

bool TextEditor::end(const UIResponder& owner, const std::function<bool()>& resign,
                     const std::function<void()>& ended) {
    // Not editing counts as ended, with no callbacks.
    if (!owner.isFirstResponder()) return true;
    UIKeyboard::Transition transition;
    if (!resign()) return false;
    editing_ = false;
    // Any unfinished composition is dropped, not committed.
    marked_.clear();
    ended();
    return true;
}

NSAttributedString TextEditor::composed(const QString& head, const QString& tail,
                                        const NSTextAttributes& attributes) const {
    NSAttributedString out(head, attributes);
    if (!marked_.isEmpty()) {
        NSTextAttributes underlined = attributes;
        underlined.underlineStyle = NSUnderlineStyle::single;
        out.appendAttributedString(NSAttributedString(marked_, underlined));
    }
    out.appendAttributedString(NSAttributedString(tail, attributes));
    return out;
}

QColor TextEditor::caretColor(const UIColor& tint) {
    // A nil tint falls back to the fixed RGB blue.
    return tint.isNil() ? QColor(0, 122, 255) : tint.toQColor();
}
