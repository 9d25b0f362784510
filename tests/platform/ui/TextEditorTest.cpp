/*
 * Checks TextEditor on its own, with no window: it holds the text, the selection, the marked
 * preedit text and an editing flag. Editing starts with begin(), which takes a responder, a
 * should-begin callback, a callback that makes the responder first and a did-begin callback. It
 * ends with end(), which takes a resign callback and a did-end callback. insert and deleteBackward
 * take a check that is asked before an edit is committed. They return an Edit: applied, refused by
 * the check, only the marked text changed, or nothing done. Input is a view that may become first
 * responder, giving begin and end a real responder.
 */
#include "platform/ui/TextEditor.h"

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIView.h"

#include <gtest/gtest.h>

namespace {
// A responder that can become first, for begin and end.
class Input : public UIView {
public:
    static std::shared_ptr<Input> create() { return std::shared_ptr<Input>(new Input()); }
    bool canBecomeFirstResponder() const override { return true; }
};
}  // namespace

TEST(TextEditor, KeysGoThroughTheCheckAndTheMarkedTextFirst) {
    using Edit = TextEditor::Edit;
    // One keystroke: the starting text, selection and preedit, whether it is a backspace or the
    // insertion of typed, the check's answer, and the expected result, text, caret and preedit.
    struct Case {
        const char* name;
        QString text;
        NSRange selection;
        QString marked;
        bool deleting;  // else inserting `typed`
        QString typed;
        bool allow;
        Edit result;
        QString after;
        NSRange caret;
        QString markedAfter;
    };
    // Trace of the surrogate case: "a😀" is 3 UTF-16 units with the caret at 3. Backspace removes
    // both units of the emoji, leaving "a" with the caret at 1. In the preedit cases the preedit
    // is handled before the check is asked.
    const Case cases[] = {
        {"insert at the caret", "ab", {1, 0}, "", false, "x", true, Edit::applied, "axb", {2, 0}, ""},
        {"insert over a selection", "abcd", {1, 2}, "", false, "x", true, Edit::applied, "axd", {2, 0}, ""},
        {"a commit replaces the preedit",
         "ab",
         {2, 0},
         "zh",
         false,
         "中",
         true,
         Edit::applied,
         "ab中",
         {3, 0},
         ""},
        {"refused keeps the text, drops the preedit",
         "ab",
         {2, 0},
         "zh",
         false,
         "x",
         false,
         Edit::refused,
         "ab",
         {2, 0},
         ""},
        {"an empty commit only drops the preedit",
         "ab",
         {2, 0},
         "zh",
         false,
         "",
         true,
         Edit::marked,
         "ab",
         {2, 0},
         ""},
        {"backspace shortens the preedit first",
         "ab",
         {2, 0},
         "zh",
         true,
         "",
         false,
         Edit::marked,
         "ab",
         {2, 0},
         "z"},
        {"backspace at the start does nothing",
         "ab",
         {0, 0},
         "",
         true,
         "",
         true,
         Edit::none,
         "ab",
         {0, 0},
         ""},
        {"backspace takes a surrogate pair",
         QString::fromUtf8("a😀"),
         {3, 0},
         "",
         true,
         "",
         true,
         Edit::applied,
         "a",
         {1, 0},
         ""},
        {"refused backspace", "ab", {2, 0}, "", true, "", false, Edit::refused, "ab", {2, 0}, ""},
    };
    for (const auto& c : cases) {
        auto input = Input::create();
        TextEditor editor;
        editor.setText(c.text);
        editor.setSelection(c.selection);
        ASSERT_TRUE(editor.begin(
            *input, [] { return true; }, [&] { return input->UIView::becomeFirstResponder(); }, [] {}));
        // Set after begin, because setMarked fails while not editing.
        editor.setMarked(c.marked);
        int asked = 0;
        // Counts the calls so the test can check when the check was asked.
        const auto check = [&](NSRange, const QString&) {
            ++asked;
            return c.allow;
        };
        const Edit got = c.deleting ? editor.deleteBackward(check) : editor.insert(c.typed, check);
        EXPECT_EQ(got, c.result) << c.name;
        EXPECT_EQ(editor.text(), c.after) << c.name;
        EXPECT_EQ(editor.selection(), c.caret) << c.name;
        EXPECT_EQ(editor.marked(), c.markedAfter) << c.name;
        // The check is asked exactly once for applied and refused edits, and never when only the
        // preedit changed or nothing happened.
        EXPECT_EQ(asked, (got == Edit::applied || got == Edit::refused) ? 1 : 0) << c.name;
        // Resigning frees first-responder status before the next case creates its own input.
        input->resignFirstResponder();
    }
}

TEST(TextEditor, ACheckThatShortensTheTextCannotPushTheEditPastItsEnd) {
    auto input = Input::create();
    TextEditor editor;
    editor.setText("abcdef");
    ASSERT_TRUE(editor.begin(
        *input, [] { return true; }, [&] { return input->UIView::becomeFirstResponder(); }, [] {}));
    // A length limit that trims the text itself and lets the key through.
    EXPECT_EQ(editor.insert("x",
                            [&](NSRange, const QString&) {
                                // The check replaces the six characters with "ab" before the
                                // insertion is applied.
                                editor.setText("ab");
                                return true;
                            }),
              TextEditor::Edit::applied);
    // The insertion lands at the end of the shortened text, 2 + 1 = 3 characters with the caret
    // after "x", instead of at a position in the old six-character text.
    EXPECT_EQ(editor.text(), "abx");
    EXPECT_EQ(editor.selection(), NSRange(3, 0));
}

TEST(TextEditor, BeginAndEndFollowTheResponder) {
    auto input = Input::create();
    TextEditor editor;
    QStringList log;
    // should-begin answers false, so begin fails and did-begin never runs; the log shows one
    // "began" only from the later begin.
    EXPECT_FALSE(editor.begin(
        *input, [] { return false; }, [&] { return input->UIView::becomeFirstResponder(); },
        [&] { log << "began"; }));
    EXPECT_FALSE(editor.isEditing());
    EXPECT_FALSE(editor.setMarked("zh"));  // no preedit while not editing
    // While not editing, insert returns none without calling the check, so even a null check is
    // accepted.
    EXPECT_EQ(editor.insert("a", nullptr), TextEditor::Edit::none);
    ASSERT_TRUE(editor.begin(
        *input, [] { return true; }, [&] { return input->UIView::becomeFirstResponder(); },
        [&] { log << "began"; }));
    // A second begin while editing succeeds without running its did-begin; "again" never enters
    // the log.
    EXPECT_TRUE(editor.begin(
        *input, [] { return true; }, [] { return true; }, [&] { log << "again"; }));
    EXPECT_TRUE(editor.setMarked("zh"));
    // The did-end callback sees no marked text, so end has dropped the preedit by the time it
    // runs.
    EXPECT_TRUE(editor.end(
        *input, [&] { return input->UIView::resignFirstResponder(); },
        [&] { log << (editor.marked().isEmpty() ? "ended" : "ended with preedit"); }));
    EXPECT_FALSE(editor.isEditing());
    EXPECT_FALSE(input->isFirstResponder());
    EXPECT_EQ(log, QStringList({"began", "ended"}));
}
