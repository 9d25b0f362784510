/*
 * Checks text fields and text views together with the process-wide keyboard, through a UIDriver on
 * virtual time. The fixture puts one field with a FieldDelegate into a 375 by 667 window. It
 * observes the keyboard and text notifications, appending each name to posts with "Notification"
 * removed and keeping the whole notification in notes. Tests compare the order of posts and read
 * frames and objects from the newest matching entry through last(). The delegates record every
 * proposed edit and can refuse chosen strings, beginning or clearing. The later tests render
 * fields at scale 2 and count pixels to check caret, clipping and clear-button spacing.
 */
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CAMediaTiming.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>
#include <functional>

namespace {

// One proposed edit: the range to replace and the string to put there. The defaulted == lets whole
// lists of edits be compared.
struct Edit {
    NSRange range;
    QString replacement;
    friend bool operator==(const Edit&, const Edit&) = default;
};

class FieldDelegate : public UITextFieldDelegate {
public:
    DelegateAnswer<bool> textFieldShouldBeginEditing(UITextField&) override { return allowBegin; }
    Implemented textFieldDidBeginEditing(UITextField&) override {
        log << "didBegin";
        return Implemented::yes;
    }
    Implemented textFieldDidEndEditing(UITextField& f) override {
        // Records whether the field is still first responder when did-end arrives, which shows
        // whether resigning happens before or after did-end.
        log << (f.isFirstResponder() ? "didEnd(still first)" : "didEnd");
        return Implemented::yes;
    }
    DelegateAnswer<bool> textField(UITextField&, NSRange range, const QString& s) override {
        // Every proposal is recorded, refused ones included. A string is refused only if it
        // matches an entry of refused exactly.
        edits.push_back({range, s});
        return !refused.contains(s);
    }
    DelegateAnswer<bool> textFieldShouldClear(UITextField&) override { return allowClear; }
    DelegateAnswer<bool> textFieldShouldReturn(UITextField& f) override {
        log << "return";
        // When resignOnReturn is set, the field is resigned from inside the return callback
        // itself.
        if (resignOnReturn) f.resignFirstResponder();
        return true;
    }
    bool allowBegin = true;
    bool allowClear = true;
    bool resignOnReturn = false;
    QStringList refused;
    QStringList log;
    std::vector<Edit> edits;
};

class ViewDelegate : public UITextViewDelegate {
public:
    DelegateAnswer<bool> textViewShouldBeginEditing(UITextView&) override { return allowBegin; }
    DelegateAnswer<bool> textView(UITextView& v, NSRange range, const QString& s) override {
        edits.push_back({range, s});
        // The view's text at the moment of asking; if it still lacks the proposed string, the
        // asking came before the applying.
        textAtAsk << v.text();
        return !refused.contains(s);
    }
    Implemented textViewDidChange(UITextView&) override {
        ++didChange;
        return Implemented::yes;
    }
    Implemented scrollViewWillBeginDragging(UIScrollView& view) override {
        // Ending editing as soon as a drag begins takes the keyboard down.
        view.endEditing(true);
        return Implemented::yes;
    }
    bool allowBegin = true;
    QStringList refused;
    std::vector<Edit> edits;
    QStringList textAtAsk;
    int didChange = 0;
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before the window is built, so no keyboard from an earlier test is showing.
        UIKeyboard::reset();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        field = UITextField::create(CGRect(20, 100, 335, 40));
        field->setPlaceholder(QStringLiteral("请输入印象名称"));
        field->setDelegate(fieldDelegate);
        window->addSubview(field);
        auto& center = NotificationCenter::defaultCenter();
        for (const char* name :
             {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
              UIKeyboardDidHideNotification, UITextFieldTextDidBeginEditingNotification,
              UITextFieldTextDidChangeNotification, UITextFieldTextDidEndEditingNotification,
              UITextViewTextDidChangeNotification}) {
            // Observers are tied to the fixture's lifetime. For example, a will-show post is
            // stored as "UIKeyboardWillShow".
            center.addObserver(lifetime, name, [this](const Notification& n) {
                QString entry = n.name;
                entry.remove(QStringLiteral("Notification"));
                posts << entry;
                notes.push_back(n);
            });
        }
        // Settling here keeps the window's own setup out of the later checks.
        driver.settle();
    }
    void TearDown() override {
        if (auto r = UIResponder::currentFirstResponder()) r->resignFirstResponder();
        UIKeyboard::reset();
    }
    // Walks from the newest entry back and returns a pointer into notes, or nullptr if none has
    // that name. Later pushes to notes can invalidate the pointer.
    const Notification* last(const QString& name) const {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    VirtualTime time;
    Lifetime lifetime;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextField> field;
    std::shared_ptr<FieldDelegate> fieldDelegate = std::make_shared<FieldDelegate>();
    QStringList posts;
    std::vector<Notification> notes;
};

TEST_F(TextInputTest, KeyboardShowsAndHidesWithFramesDurationAndCurve) {
    ASSERT_TRUE(driver.tap(QStringLiteral("请输入印象名称")));
    EXPECT_TRUE(field->isFirstResponder());
    // Begin-editing is posted before will-show; did-show waits until the slide has finished.
    EXPECT_EQ(posts, QStringList({"UITextFieldTextDidBeginEditing", "UIKeyboardWillShow"}));
    const Notification* will = last(UIKeyboardWillShowNotification);
    ASSERT_TRUE(will);
    // The 216-point keyboard ends at 667 - 216 = 451 and starts just below the window at 667.
    EXPECT_EQ(UIKeyboard::frameEnd(*will), CGRect(0, 451, 375, 216));
    EXPECT_EQ(UIKeyboard::frameBegin(*will), CGRect(0, 667, 375, 216));
    EXPECT_DOUBLE_EQ(UIKeyboard::duration(*will), 0.25);
    EXPECT_EQ(UIKeyboard::curve(*will), 7);
    EXPECT_FALSE(will->hasObject());

    // Half way in time on the clock, moved along the keyboard's curve; fully
    // up at 0.25 s with did-show.
    driver.advance(0.125);
    ASSERT_TRUE(UIKeyboard::view());
    auto shownY = [] { return UIKeyboard::view()->layer()->presentation().frame().origin.y; };
    // 0.125 of the 0.25-second slide is time fraction 0.5. The expected y is 667 - 216 times the
    // keyboard curve's value at 0.5.
    EXPECT_NEAR(shownY(), 667 - 216 * media_timing::apply(CAMediaTimingFunction::keyboard, 0.5), 0.5);
    // Linear progress would give 667 - 108 = 559; the curve is further along, so y is already less
    // than that.
    EXPECT_LT(shownY(), 667 - 216 * 0.5);  // the keyboard's curve is ahead of ease in-out half way
    EXPECT_FALSE(posts.contains("UIKeyboardDidShow"));
    driver.advance(0.125);
    EXPECT_EQ(UIKeyboard::view()->frame(), CGRect(0, 451, 375, 216));
    EXPECT_DOUBLE_EQ(shownY(), 451);
    EXPECT_EQ(posts.last(), "UIKeyboardDidShow");
    // The keyboard view is the window's topmost subview.
    EXPECT_EQ(window->subviews().back(), UIKeyboard::view());

    posts.clear();
    field->resignFirstResponder();
    // Resigning posts did-end, then will-hide. isVisible turns false at once, while the view stays
    // until the slide ends.
    EXPECT_EQ(posts, QStringList({"UITextFieldTextDidEndEditing", "UIKeyboardWillHide"}));
    EXPECT_EQ(UIKeyboard::frameEnd(*last(UIKeyboardWillHideNotification)), CGRect(0, 667, 375, 216));
    EXPECT_FALSE(UIKeyboard::isVisible());
    driver.advance(0.125);
    EXPECT_GT(shownY(), 451);
    EXPECT_LT(shownY(), 667);
    EXPECT_FALSE(posts.contains("UIKeyboardDidHide"));
    driver.advance(0.125);
    EXPECT_EQ(posts.last(), "UIKeyboardDidHide");
    // Once did-hide is posted, the keyboard view is gone.
    EXPECT_FALSE(UIKeyboard::view());
}

TEST_F(TextInputTest, MovingToAnotherInputShowsAgainWithItsFrameAndNoHide) {
    auto bar = UIView::create(CGRect(0, 0, 375, 30));
    auto panel = UIView::create(CGRect(0, 0, 375, 224));
    // A zero-size field is enough to carry an input view.
    auto hidden = UITextField::create(CGRect());
    hidden->setInputView(panel);
    auto other = UITextField::create(CGRect(20, 200, 335, 40));
    other->setInputAccessoryView(bar);
    window->addSubview(hidden);
    window->addSubview(other);

    field->becomeFirstResponder();
    driver.advance(0.25);
    posts.clear();

    struct Case {
        std::shared_ptr<UITextField> to;
        CGRect frame;
    };
    // Expected areas: other has 216 + 30 = 246 points at 667 - 246 = 421, hidden has its 224-point
    // panel at 443, and field returns to 216 points at 451.
    for (const Case& c : {Case{other, CGRect(0, 421, 375, 246)}, Case{hidden, CGRect(0, 443, 375, 224)},
                          Case{field, CGRect(0, 451, 375, 216)}}) {
        posts.clear();
        ASSERT_TRUE(c.to->becomeFirstResponder());
        // Moving between inputs ends one and begins the next, then posts will-show with no
        // will-hide in between.
        EXPECT_EQ(posts, QStringList({"UITextFieldTextDidEndEditing", "UITextFieldTextDidBeginEditing",
                                      "UIKeyboardWillShow"}));
        EXPECT_EQ(UIKeyboard::frameEnd(*last(UIKeyboardWillShowNotification)), c.frame);
        // The keyboard frame is the new one at once, before the slide.
        EXPECT_EQ(UIKeyboard::frame(), c.frame);
        driver.advance(0.25);
        EXPECT_EQ(UIKeyboard::view()->frame(), c.frame);
    }
    // The accessory and the input view sat in the area while theirs.
    EXPECT_EQ(bar->superview(), nullptr);
    EXPECT_EQ(panel->superview(), nullptr);
}

TEST_F(TextInputTest, ReloadingInputViewsShowsTheNewOnes) {
    auto hidden = UITextField::create(CGRect());
    window->addSubview(hidden);
    auto first = UIView::create(CGRect(0, 0, 375, 224));
    hidden->setInputView(first);
    hidden->becomeFirstResponder();
    driver.advance(0.25);
    EXPECT_EQ(first->superview(), UIKeyboard::view().get());

    auto second = UIView::create(CGRect(0, 0, 375, 180));
    hidden->setInputView(second);
    posts.clear();
    // Reloading while shown posts one will-show. The 180-point view gives y 667 - 180 = 487 and
    // replaces the first view in the keyboard.
    hidden->reloadInputViews();
    EXPECT_EQ(posts, QStringList({"UIKeyboardWillShow"}));
    EXPECT_EQ(UIKeyboard::frame(), CGRect(0, 487, 375, 180));
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), UIKeyboard::view().get());

    // Cleared: the system keyboard stand-in.
    hidden->setInputView(nullptr);
    hidden->reloadInputViews();
    EXPECT_EQ(UIKeyboard::frame(), CGRect(0, 451, 375, 216));
}

TEST_F(TextInputTest, ResponderWithAnInputViewBringsTheKeyboardUp) {
    // A plain view that may become first and returns a 200-point input view, so the area is 667 -
    // 200 = 467.
    class Picking : public UIView {
    public:
        static std::shared_ptr<Picking> create() { return std::shared_ptr<Picking>(new Picking()); }
        bool canBecomeFirstResponder() const override { return true; }
        std::shared_ptr<UIView> inputView() const override { return panel; }
        std::shared_ptr<UIView> panel = UIView::create(CGRect(0, 0, 375, 200));
    };
    auto cell = Picking::create();
    window->addSubview(cell);
    ASSERT_TRUE(cell->becomeFirstResponder());
    EXPECT_EQ(posts, QStringList({"UIKeyboardWillShow"}));
    EXPECT_EQ(UIKeyboard::frame(), CGRect(0, 467, 375, 200));
    // A responder without input views does not.
    auto plain = UIView::create();
    // A plain view cannot become first responder, so no keyboard comes up for it.
    EXPECT_FALSE(plain->becomeFirstResponder());
    // Forcing endEditing resigns the cell and posts will-hide.
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(cell->isFirstResponder());
    EXPECT_EQ(posts.last(), "UIKeyboardWillHide");
}

TEST_F(TextInputTest, TypingGoesThroughTheDelegateAndPostsChanges) {
    driver.tap(QStringLiteral("请输入印象名称"));
    fieldDelegate->refused = {"x"};
    posts.clear();
    // Typing goes one character at a time. "x" is asked at {1, 0} and refused, so "b" is asked at
    // the same place; only the two applied characters post changes.
    ASSERT_TRUE(driver.typeText(QStringLiteral("axb")));
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(posts.count("UITextFieldTextDidChange"), 2);
    EXPECT_EQ(fieldDelegate->edits, (std::vector<Edit>{{{0, 0}, "a"}, {{1, 0}, "x"}, {{1, 0}, "b"}}));
    const Notification* change = last(UITextFieldTextDidChangeNotification);
    // The change post carries the field as its object.
    EXPECT_EQ(change->object<UITextField>(), field);

    // Preedit is shown, not committed: no check, no change.
    posts.clear();
    fieldDelegate->edits.clear();
    // Marked text is shown in the field without being committed, so the delegate is not asked and
    // nothing is posted.
    driver.setMarkedText(QStringLiteral("zhong"));
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->markedText(), "zhong");
    EXPECT_TRUE(posts.isEmpty());
    // The commit is asked once, for the whole string at the caret {2, 0}, and posts one change.
    driver.commitText(QStringLiteral("中文"));
    EXPECT_EQ(field->text(), "ab中文");
    EXPECT_TRUE(field->markedText().isEmpty());
    EXPECT_EQ(fieldDelegate->edits, (std::vector<Edit>{{{2, 0}, "中文"}}));
    EXPECT_EQ(posts, QStringList({"UITextFieldTextDidChange"}));

    // Delete: "" over the last character; an emoji is two units.
    fieldDelegate->edits.clear();
    driver.typeText(QString::fromUtf8("😀"));
    // "ab中文" is 4 units and the emoji adds 2, giving 6.
    EXPECT_EQ(field->text().size(), 6);
    // The first delete asks for {4, 2}, taking the emoji's two units as one; the second asks for
    // {3, 1} and removes "文".
    driver.pressDelete(2);
    EXPECT_EQ(field->text(), "ab中");
    EXPECT_EQ(fieldDelegate->edits,
              (std::vector<Edit>{{{4, 0}, QString::fromUtf8("😀")}, {{4, 2}, ""}, {{3, 1}, ""}}));

    // A set from code asks nothing and posts nothing.
    posts.clear();
    fieldDelegate->edits.clear();
    field->setText(QStringLiteral("新的"));
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_TRUE(fieldDelegate->edits.empty());
    // A set from code puts the caret after the 2 new characters.
    EXPECT_EQ(field->selectedRange(), NSRange(2, 0));
}

TEST_F(TextInputTest, ReturnAsksTheDelegateAndResignOrderIsResignDidEndThenCaller) {
    int exits = 0;
    // Counts the field's end-on-exit action, which is sent once the return ends editing.
    field->addAction([&](UIControl&) { ++exits; }, UIControlEvent::editingDidEndOnExit);
    driver.tap(QStringLiteral("请输入印象名称"));
    driver.typeText(QStringLiteral("hi"));
    fieldDelegate->resignOnReturn = true;
    fieldDelegate->log.clear();
    posts.clear();
    driver.pressReturn();
    EXPECT_EQ(field->text(), "hi");  // no line break in a field
    // The delegate resigns inside its return callback, and did-end reports the field as no longer
    // first, so resigning comes before did-end.
    EXPECT_EQ(fieldDelegate->log, QStringList({"return", "didEnd"}));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(posts, QStringList({"UITextFieldTextDidEndEditing", "UIKeyboardWillHide"}));
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(TextInputTest, RefusedBeginKeepsTheKeyboardDown) {
    fieldDelegate->allowBegin = false;
    // With begin refused, the tap does not make the field first and nothing is posted.
    driver.tap(QStringLiteral("请输入印象名称"));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(posts.isEmpty());
    // typeText fails because no responder is there to take the text.
    EXPECT_FALSE(driver.typeText(QStringLiteral("a")));
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextInputTest, ClearButtonAsksAndPostsAChange) {
    field->setClearButtonMode(UITextFieldViewMode::whileEditing);
    field->setText(QStringLiteral("abc"));
    driver.tap(QStringLiteral("abc"));
    ASSERT_TRUE(field->isEditing());
    const CGRect clear = field->clearButtonRectForBounds(field->bounds());
    // The clear button's rect is in field coordinates; converting to a null view gives the window
    // point that tapPoint needs.
    const CGPoint p = field->convertPointToView(CGPoint(clear.midX(), clear.midY()), nullptr);
    fieldDelegate->allowClear = false;
    // The delegate refuses the clear, so the text stays as it was.
    driver.tapPoint(p);
    EXPECT_EQ(field->text(), "abc");
    fieldDelegate->allowClear = true;
    posts.clear();
    driver.tapPoint(p);
    // When allowed, the clear empties the field and posts one change.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(posts, QStringList({"UITextFieldTextDidChange"}));
}

TEST_F(TextInputTest, SecureFieldNeverShowsItsText) {
    field->setSecureTextEntry(true);
    field->becomeFirstResponder();
    driver.typeText(QStringLiteral("secret"));
    EXPECT_EQ(field->text(), "secret");
    EXPECT_FALSE(field->driverText().contains(QStringLiteral("secret")));
    // What the driver reads is one bullet per character, six for "secret".
    EXPECT_EQ(field->driverText(), QString(6, QChar(0x2022)));
    EXPECT_FALSE(driver.visibleTexts().join(' ').contains(QStringLiteral("secret")));
    EXPECT_FALSE(driver.findView(QStringLiteral("secret")));
}

TEST_F(TextInputTest, TextViewChecksEveryEditAndAppliesAfterTheAnswer) {
    auto view = UITextView::create(CGRect(10, 300, 200, 60));
    auto delegate = std::make_shared<ViewDelegate>();
    view->setDelegate(delegate);
    window->addSubview(view);
    int changes = 0;
    // textChanged is a signal separate from the delegate and notifications, and it also fires for
    // sets from code.
    view->textChanged.connect(lifetime, [&] { ++changes; });

    view->setText(QStringLiteral("ab"));
    EXPECT_EQ(view->selectedRange(), NSRange(2, 0));
    // The set from code emits the signal once, but calls no delegate method and posts nothing.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(delegate->didChange, 0);
    EXPECT_TRUE(posts.isEmpty());

    // The caret placed before the last character, as a composer does.
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setSelectedRange(NSRange(1, 0));
    delegate->refused = {"x"};
    // Trace: "@" at {1, 0} gives "a@b"; "x" at {2, 0} is refused; return at {2, 0} gives "a@\nb";
    // delete at {2, 1} removes the line break, leaving "a@b".
    driver.typeText(QStringLiteral("@x"));
    driver.pressReturn();
    driver.pressDelete();
    EXPECT_EQ(delegate->edits,
              (std::vector<Edit>{{{1, 0}, "@"}, {{2, 0}, "x"}, {{2, 0}, "\n"}, {{2, 1}, ""}}));
    // Asked before the change is applied.
    EXPECT_EQ(delegate->textAtAsk, QStringList({"ab", "a@b", "a@b", "a@\nb"}));
    EXPECT_EQ(view->text(), "a@b");
    // Three applied edits give three didChange calls and three posts. The signal counts four,
    // because the set from code adds one.
    EXPECT_EQ(delegate->didChange, 3);
    EXPECT_EQ(posts.count("UITextViewTextDidChange"), 3);
    EXPECT_EQ(changes, 4);

    // Refusing the return keeps the text and posts nothing.
    delegate->refused = {"\n"};
    posts.clear();
    driver.pressReturn();
    EXPECT_EQ(view->text(), "a@b");
    EXPECT_TRUE(posts.isEmpty());
}

TEST_F(TextInputTest, TextViewGrowsWithItsTextAndScrollsToTheCaret) {
    auto view = UITextView::create(CGRect(10, 300, 200, 33));
    view->setFont(UIFont::systemFontOfSize(14));
    window->addSubview(view);
    // The height of the empty view at 200 points wide.
    const CGFloat one = view->sizeThatFits(CGSize(200, 0)).height;
    view->setText(QStringLiteral("第一行\n第二行\n第三行"));
    const CGFloat three = view->sizeThatFits(CGSize(200, 0)).height;
    EXPECT_GT(three, one * 2);
    // Taking 16 points off both heights leaves three lines at about three times one line, so 16
    // points lie outside the lines.
    EXPECT_NEAR(three - 16, 3 * (one - 16), 1.0);
    EXPECT_GT(view->contentOffset().y, 0);  // the caret's line is in sight
    // The offset is the content height less the 33-point view, which scrolls the last line, where
    // the caret stands, into view.
    EXPECT_NEAR(view->contentOffset().y, three - 33, 0.5);
}

TEST_F(TextInputTest, DraggingTheTextViewLetsItsOwnerEndEditing) {
    auto view = UITextView::create(CGRect(10, 300, 200, 60));
    auto delegate = std::make_shared<ViewDelegate>();
    view->setDelegate(delegate);
    window->addSubview(view);
    // Eight lines are taller than 60 points, so the view can scroll and a drag starts dragging.
    view->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    EXPECT_GT(view->contentSize().height, 60);
    ASSERT_TRUE(view->becomeFirstResponder());
    // A 40-point upward drag over 0.1 s; ViewDelegate ends editing when dragging begins.
    driver.drag({{CGPoint(100, 350), 0}, {CGPoint(100, 330), 0.05}, {CGPoint(100, 310), 0.1}});
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(posts.last(), "UIKeyboardWillHide");
}

TEST_F(TextInputTest, TextViewMayRefuseToBegin) {
    auto view = UITextView::create(CGRect(10, 300, 200, 60));
    auto delegate = std::make_shared<ViewDelegate>();
    delegate->allowBegin = false;
    view->setDelegate(delegate);
    window->addSubview(view);
    // With begin refused, the tap neither makes the view first responder nor brings the keyboard
    // up.
    driver.tapView(*view);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(TextInputTest, KeyboardKeysTypeIntoTheFirstResponder) {
    field->setReturnKeyType(UIReturnKeyType::search);
    field->becomeFirstResponder();
    driver.advance(0.25);
    auto kb = UIKeyboard::view();
    ASSERT_TRUE(kb);
    // "q" is the first key of the top row.
    driver.tapPoint(kb->convertPointToView(CGPoint(20, 30), nullptr));
    EXPECT_EQ(field->text(), "q");
}

}  // namespace

// A screen popped or covered while its field is editing must not leave the
// keyboard over the next screen.
TEST_F(TextInputTest, AnInputLeavingTheWindowTakesItsKeyboardAlong) {
    auto holder = UIView::create(CGRect(0, 300, 375, 100));
    auto inner = UITextField::create(CGRect(10, 10, 200, 40));
    holder->addSubview(inner);
    window->addSubview(holder);
    struct Case {
        const char* what;
        // leave takes the editing input out of the window or moves it, and keyboardAfter says
        // whether the keyboard should still be up.
        std::function<void()> leave;
        bool keyboardAfter;
    };
    const Case cases[] = {
        {"the field itself is removed", [&] { field->removeFromSuperview(); }, false},
        {"an ancestor is removed", [&] { holder->removeFromSuperview(); }, false},
        {"a moved field stays on screen", [&] { holder->addSubview(field); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both views are added again in each case, because an earlier case removed them or moved
        // the field into holder.
        window->addSubview(field);
        window->addSubview(holder);
        // The ancestor case edits inner, which sits inside holder; the other cases edit field.
        auto& editing = std::string(c.what).find("ancestor") != std::string::npos ? inner : field;
        ASSERT_TRUE(editing->becomeFirstResponder());
        driver.settle();
        ASSERT_TRUE(UIKeyboard::isVisible());
        posts.clear();
        // In the third case the field moves into holder, which is still in the window, so the
        // field stays first responder with the keyboard up.
        c.leave();
        driver.settle();
        EXPECT_EQ(editing->isFirstResponder(), c.keyboardAfter);
        EXPECT_EQ(UIKeyboard::isVisible(), c.keyboardAfter);
        if (!c.keyboardAfter) {
            EXPECT_TRUE(posts.contains("UIKeyboardWillHide"));
            EXPECT_FALSE(editing->isEditing());
        }
        // Clearing the responder and settling lets the next case begin with the keyboard down.
        if (auto r = UIResponder::currentFirstResponder()) r->resignFirstResponder();
        driver.settle();
    }
}

// A long line is shaped only around what the field can show: the picture is
// the same as the field holding only the text's end, editing or not.
TEST_F(TextInputTest, ALongLineDrawsWhatAShortEndOfItDraws) {
    QString longText;
    while (longText.size() < 6000) longText += QStringLiteral("长文本测试abc123😀");
    const QString end = longText.right(400);
    const QString start = longText.left(400);
    // Same frame as field, so their renders can be compared pixel for pixel.
    auto other = UITextField::create(field->frame());
    window->addSubview(other);
    struct Case {
        const char* name;
        QString shortText;
        bool editing;
    };
    for (const Case& c :
         {Case{"editing, caret at the end", end, true}, Case{"not editing, from the start", start, false}}) {
        SCOPED_TRACE(c.name);
        // A set from code puts the caret at the end, so while editing the field shows the text's
        // end.
        field->setText(longText);
        other->setText(c.shortText);
        if (c.editing) {
            field->becomeFirstResponder();
            driver.settle();
            const QImage withLong = view_snapshot::render(*field, 2);
            field->resignFirstResponder();
            other->becomeFirstResponder();
            driver.settle();
            // Editing with the caret at the end, the 400-unit tail must render the same as the
            // whole text.
            EXPECT_EQ(view_snapshot::render(*other, 2), withLong);
            other->resignFirstResponder();
        } else {
            driver.settle();
            // When not editing, the field shows the text's start, so it matches the 400-unit head.
            EXPECT_EQ(view_snapshot::render(*other, 2), view_snapshot::render(*field, 2));
        }
        driver.settle();
    }
}

// Editing an empty field with a margin before its text: the caret stands in
// the margin, clear of the placeholder's first character; without room it
// stays at the start.
TEST_F(TextInputTest, TheCaretOfAnEmptyFieldStandsBeforeItsPlaceholder) {
    const QColor caret = TextEditor::caretColor(UIColor());
    // For each pixel column, records its x if any pixel in it matches. The list is in ascending
    // order, so front() is the leftmost matching column and back() the rightmost.
    auto columns = [&](const QImage& image, const std::function<bool(const QColor&)>& wanted) {
        std::vector<int> xs;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (wanted(image.pixelColor(x, y))) {
                    xs.push_back(x);
                    break;
                }
        return xs;
    };
    // First a 10-point left view as a margin, then no left view at all.
    for (const CGFloat margin : {CGFloat(10), CGFloat(0)}) {
        SCOPED_TRACE(margin);
        field->setBackgroundColor(UIColor::whiteColor());
        field->setFont(UIFont::systemFontOfSize(17));
        field->setPlaceholder(QStringLiteral("想问谁"));
        field->setLeftView(margin > 0 ? UIView::create(CGRect(0, 0, margin, 30)) : nullptr);
        field->setLeftViewMode(UITextFieldViewMode::always);
        field->becomeFirstResponder();
        driver.settle();
        const QImage image = view_snapshot::render(*field, 2);
        const auto caretXs = columns(image, [&](const QColor& c) { return c == caret; });
        // The placeholder's grey ink (0.7 white, antialiased: anything greyer than the white).
        const auto inkXs = columns(image, [&](const QColor& c) {
            return c.alpha() == 255 && c != caret && qAbs(c.red() - c.blue()) < 8 && c.red() < 235;
        });
        ASSERT_FALSE(caretXs.empty());
        ASSERT_FALSE(inkXs.empty());
        if (margin > 0) {
            // In the margin: wholly before the text's own start.
            EXPECT_LT(caretXs.back(), int(margin * 2));
            EXPECT_LT(caretXs.back(), inkXs.front());
            EXPECT_GE(caretXs.front(), 0);
        } else {
            // With no margin, the caret starts at the very first pixel column.
            EXPECT_EQ(caretXs.front(), 0);
        }
        field->resignFirstResponder();
        driver.settle();
    }
}

// A line longer than the field stops short of the clear button wherever the
// caret is: no text, caret or input-method text in the gap before it, so a
// glyph cut at the text's edge does not look run under the button.
TEST_F(TextInputTest, ALongLineStopsShortOfTheClearButton) {
    constexpr CGFloat gap = 5;
    field->setBackgroundColor(UIColor::whiteColor());
    field->setClearButtonMode(UITextFieldViewMode::whileEditing);
    field->becomeFirstResponder();
    driver.typeText(QStringLiteral("星野小葵abcdefghijklmnopqrstuvwxyz0123456789铁拳阿烈"));
    const CGRect clear = field->clearButtonRectForBounds(field->bounds());
    // Even before any caret moves, the text rect ends at least 5 points left of the clear button.
    EXPECT_LE(field->textRectForBounds(field->bounds()).maxX(), clear.minX() - gap);
    struct Case {
        const char* name;
        int caretMove;
        QString marked;
    };
    // Moves are relative: the end, 60 back to the start, 20 forward into the middle, then 60
    // forward to the end, where "tiequan" is composed.
    for (const Case& c : {Case{"caret at the end", 0, {}}, Case{"caret at the start", -60, {}},
                          Case{"caret in the middle", 20, {}}, Case{"composing at the end", 60, "tiequan"}}) {
        SCOPED_TRACE(c.name);
        if (c.caretMove) field->moveCaret(c.caretMove);
        if (!c.marked.isEmpty()) driver.setMarkedText(c.marked);
        driver.settle();
        const QImage image = view_snapshot::render(*field, 2);
        saveTestImage(image, QStringLiteral("text-field-long-line-%1.png").arg(QString::fromLatin1(c.name)));
        const QColor white = UIColor::whiteColor().toQColor();
        int touched = 0;
        // Scans the pixel columns from 5 points before the clear button, at scale 2, up to the
        // last column before it, over the whole height; any non-white pixel counts.
        for (int x = int((clear.minX() - gap) * 2); x < int(clear.minX() * 2) - 1; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != white) ++touched;
        EXPECT_EQ(touched, 0);
    }
}

// The field's text keeps to what its ancestors clip it to.
TEST_F(TextInputTest, TheTextKeepsToAClippingAncestor) {
    window->setBackgroundColor(UIColor::whiteColor());
    auto box = UIView::create(CGRect(20, 300, 100, 40));
    box->setClipsToBounds(true);
    window->addSubview(box);
    // The field starts 40 points into the 100-point box and is 200 wide, so most of it lies past
    // the box's right edge.
    auto inner = UITextField::create(CGRect(40, 0, 200, 40));
    inner->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    box->addSubview(inner);
    driver.settle();
    const QImage image = view_snapshot::render(*window, 2);
    saveTestImage(image.copy(0, 580, 750, 120), QStringLiteral("text-field-clipped.png"));
    const QColor white = UIColor::whiteColor().toQColor();
    int outside = 0;
    // From the box's right edge, 120 points or 240 pixels, to the image's right side, over the
    // box's rows; any ink there would be unclipped text.
    for (int x = box->frame().maxX() * 2; x < image.width(); ++x)
        for (int y = int(box->frame().minY() * 2); y < int(box->frame().maxY() * 2); ++y)
            if (image.pixelColor(x, y) != white) ++outside;
    EXPECT_EQ(outside, 0);
    int inside = 0;
    // Starting at 40 + 80 = 120 pixels, or 60 points, which is the field's left edge in the
    // window.
    for (int x = int(box->frame().minX() * 2) + 80; x < int(box->frame().maxX() * 2); ++x)
        for (int y = int(box->frame().minY() * 2); y < int(box->frame().maxY() * 2); ++y)
            if (image.pixelColor(x, y) != white) ++inside;
    EXPECT_GT(inside, 0) << "the part inside is drawn";
}
