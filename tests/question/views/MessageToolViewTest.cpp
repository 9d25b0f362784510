// The answer bar: typing, the send rules, the counter, growth and the
// keyboard states, through the driver and the emulated keyboard.
#include "question/views/MessageToolView.h"
#include "question/views/MessageToolViewDataSource.h"
#include "question/views/MessageToolViewDelegate.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/CustomTextView.h"
#include "widgets/Palette.h"

namespace {

// Height of the role panel; the expected raise of the bar and the first will-show height in the
// keyboard tests come from this value.
constexpr CGFloat kBarPanelHeight = 224;

// One object serves as both data source and delegate; its flags choose the answers and its
// counters record calls, so tests flip them between steps.
class BarOwner : public MessageToolViewDataSource, public MessageToolViewDelegate {
public:
    // Only the role state gets a custom input view; every other state answers nullopt and so uses
    // no custom panel.
    DelegateAnswer<std::shared_ptr<UIView>> inputViewCustomKeyboardForState(quint64 state) override {
        if (state != MessageToolView::roleKeyboard) return std::nullopt;
        return panel;
    }
    // Each call is counted before answering, which lets the keyboard tests check how many times
    // the owner was asked per switch.
    DelegateAnswer<bool> messageToolViewShouldBeginEditing(MessageToolView&) override {
        ++asked;
        return mayWrite;
    }
    Implemented messageToolViewDidSwitched(MessageToolView&) override {
        ++switched;
        return Implemented::yes;
    }
    // Setting maySend to false makes Return keep both the text and the keyboard.
    DelegateAnswer<bool> messageToolViewShouldSend(MessageToolView&) override { return maySend; }

    // Built once per owner by an immediately invoked lambda, 375 wide to match the window width
    // the layout test expects.
    std::shared_ptr<UIView> panel = [] {
        auto v = UIView::create(CGRect(0, 0, 375, kBarPanelHeight));
        v->setBackgroundColor(palette::roleStripGround());
        auto l = UILabel::create(CGRect(20, 20, 200, 20));
        l->setText(QStringLiteral("角色键盘"));
        v->addSubview(l);
        return v;
    }();
    bool mayWrite = true;
    bool maySend = true;
    int switched = 0;
    int asked = 0;
};

}  // namespace

class MessageToolViewTest : public WidgetScreen {
protected:
    // Order matters: the host goes into the window before showInView, and the observer records the
    // end-frame height of every keyboard will-show so later tests can count the switches and check
    // their heights; settle lets the first layout finish before any test reads frames.
    void SetUp() override {
        WidgetScreen::SetUp();
        host = UIView::create(window->bounds());
        host->setBackgroundColor(palette::pageBackground());
        window->addSubview(host);
        bar = MessageToolView::messageToolView();
        bar->setDataSource(owner);
        bar->setDelegate(owner);
        bar->textView()->setFont(UIFont::systemFontOfSize(16));
        // Each text the bar hands to its send block is appended to sent, so a test sees both
        // whether a send happened and exactly what text left the bar.
        bar->sendBlock = [this](const QString& text) { sent << text; };
        bar->showInView(host);
        // The observer is tied to lifetime, which TearDown resets before the base teardown, so the
        // callback that captures this cannot fire once the fixture is going away.
        NotificationCenter::defaultCenter().addObserver(
            lifetime, UIKeyboardWillShowNotification,
            [this](const Notification& note) { shows << UIKeyboard::frameEnd(note).size.height; });
        driver.settle();
    }
    void TearDown() override {
        lifetime.reset();
        WidgetScreen::TearDown();
        driver.advance(1);
    }
    // Into the text view, keyboard up.
    void openKeyboard() {
        // The half-second advance lets the keyboard animation finish; the ASSERTs stop only this
        // helper, not the calling test, because gtest's fatal assertions return from the enclosing
        // void function.
        driver.tapView(*bar->textView());
        driver.advance(0.5);
        ASSERT_TRUE(bar->textView()->isFirstResponder());
        ASSERT_TRUE(bar->isPop());
    }
    // Counts only the copies of a text visible at this moment, so tests advance time between steps
    // to let earlier toasts fade before they count new ones.
    int toasts(const QString& text) const { return int(driver.visibleTexts().count(text)); }
    // Built from center and bounds rather than frame, so it gives the untransformed bottom edge
    // even while the bar is raised by a transform.
    CGFloat barBottom() const { return bar->center().y + bar->bounds().size.height / 2; }

    std::shared_ptr<UIView> host;
    std::shared_ptr<MessageToolView> bar;
    std::shared_ptr<BarOwner> owner = std::make_shared<BarOwner>();
    QStringList sent;
    QList<CGFloat> shows;
    Lifetime lifetime;
};

// On the 375 by 667 window the closed bar is 54 high at the bottom, y 613, and its top content
// view sits 40 above it at y -40, outside the bar's bounds.
TEST_F(MessageToolViewTest, LayoutOfTheClosedBar) {
    EXPECT_EQ(bar->frame(), CGRect(0, 667 - 54, 375, 54));
    EXPECT_EQ(bar->topContenView()->frame(), CGRect(0, -40, 375, 40));
    EXPECT_EQ(bar->headerButton()->frame(), CGRect(10, 0, 40, 40));
    EXPECT_EQ(bar->textView()->frame(), CGRect(10, 10, 375 - 54, 34));
    EXPECT_EQ(bar->plusButton()->frame(), CGRect(375 - 44, 10, 44, 44));
    EXPECT_TRUE(bar->symbolButton()->isHidden());
    EXPECT_DOUBLE_EQ(bar->switchButton()->frame().maxX(), 375 - 60);
    EXPECT_EQ(bar->tipLabel()->frame(), CGRect(375 - 55, bar->headerLabel()->frame().minY(), 50, 20));
    // The hidden field has zero size; it only serves as first responder while the role panel is
    // up.
    EXPECT_EQ(bar->hiddenTextField()->frame().size, CGSize(0, 0));
    EXPECT_EQ(bar->state(), quint64(MessageToolView::closed));
    const QImage image = shoot("message_bar_closed.png");
    // The closed bar's screenshot must hold more than 20 pixels of the pale text colour, matched
    // with zero tolerance, in the placeholder area near the bottom of the window.
    EXPECT_GT(widget_pixels::count(image, CGRect(20, 667 - 40, 200, 20), palette::paleText(), 0), 20);
}

TEST_F(MessageToolViewTest, SendRulesAndTheCounter) {
    struct Case {
        const char* label;
        QString text;
        bool sends;
        QString counter;
        UIColor colour;
    };
    const QString han = QStringLiteral("字");
    // Boundaries: 39 letters show no counter, 40 is where the green counter appears, 80 is the
    // last length that sends, and 81 turns it red and is refused; the last case is 38 letters plus
    // one character the table expects to count as 2, giving 40/80.
    const Case cases[] = {
        {"39 letters", QString(39, u'a'), true, QString(), UIColor::blackColor()},
        {"40 letters", QString(40, u'a'), true, "40/80", UIColor::greenColor()},
        {"80 letters", QString(80, u'a'), true, "80/80", UIColor::greenColor()},
        {"81 letters", QString(81, u'a'), false, "81/80", UIColor::redColor()},
        {"80 Chinese", han.repeated(80), true, "80/80", UIColor::greenColor()},
        {"an emoji counts 2", QString(38, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80"), true, "40/80",
         UIColor::greenColor()},
    };
    // The keyboard is opened once here and again after each send that succeeds, and each reopening
    // asserts that the field took first responder.
    openKeyboard();
    for (const Case& c : cases) {
        sent.clear();
        ASSERT_TRUE(driver.typeText(c.text)) << c.label;
        EXPECT_EQ(bar->tipLabel()->text(), c.counter) << c.label;
        if (!c.counter.isEmpty()) {
            EXPECT_EQ(bar->tipLabel()->textColor(), c.colour) << c.label;
        }
        driver.pressReturn();
        // The refusal toast is counted right after Return, before time advances, while it is still
        // on screen.
        const int refusals = toasts(QStringLiteral("最多可以输入80个字或160个字符"));
        driver.advance(0.5);
        if (c.sends) {
            EXPECT_EQ(sent, QStringList{c.text}) << c.label;
            EXPECT_TRUE(bar->textView()->text().isEmpty()) << c.label;
            EXPECT_TRUE(bar->tipLabel()->text().isEmpty()) << c.label;
            EXPECT_DOUBLE_EQ(bar->bounds().size.height, 54) << c.label;
            openKeyboard();
        } else {
            EXPECT_TRUE(sent.isEmpty()) << c.label;
            EXPECT_EQ(bar->textView()->text(), c.text) << c.label;
            EXPECT_TRUE(bar->textView()->isFirstResponder()) << c.label;
            EXPECT_EQ(refusals, 1) << c.label;
            // Clearing the refused text lets the next case start from an empty field.
            bar->textView()->setText(QString());
        }
    }
    // Empty: refused with its own toast.
    sent.clear();
    // The final case sent, so the field is empty when Return is pressed here.
    driver.pressReturn();
    EXPECT_EQ(toasts(QStringLiteral("回复至少一个字哦")), 1);
    EXPECT_TRUE(bar->textView()->isFirstResponder());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(MessageToolViewTest, StandardCharacterToastOnEveryKeystrokeAboveEighty) {
    openKeyboard();
    // Time advances after this long text so that any toast raised while it was typed has faded
    // before counting starts.
    driver.typeText(QString(QStringLiteral("字")).repeated(41));  // counts 82
    driver.advance(1);
    EXPECT_EQ(toasts(QStringLiteral("最多可以输入80个字或160个字符")), 0);
    driver.typeText(QStringLiteral("ab"));
    // Two keystrokes give two toasts, and the next line shows the characters were still accepted.
    EXPECT_EQ(toasts(QStringLiteral("最多可以输入80个字或160个字符")), 2);
    EXPECT_TRUE(bar->textView()->text().endsWith(QStringLiteral("ab")));
    driver.advance(1);
    // Deletions never toast.
    driver.pressDelete(3);
    EXPECT_EQ(toasts(QStringLiteral("最多可以输入80个字或160个字符")), 0);
    driver.pressReturn();
    driver.advance(0.5);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().size(), 40);
}

TEST_F(MessageToolViewTest, TypingAnAtInsertsAMentionAtTheCaret) {
    openKeyboard();
    // The typed "@" gets "()" added after it, and the caret, at 5, lands between the brackets so
    // the name typed next goes inside.
    driver.typeText(QStringLiteral("abc@"));
    EXPECT_EQ(bar->textView()->text(), QStringLiteral("abc@()"));
    EXPECT_EQ(bar->textView()->selectedRange(), NSRange(5, 0));
    driver.typeText(QStringLiteral("Ann"));
    EXPECT_EQ(bar->textView()->text(), QStringLiteral("abc@(Ann)"));

    // In the middle of the text: at the caret, not at the end.
    bar->textView()->setText(QStringLiteral("abcd"));
    bar->textView()->setSelectedRange(NSRange(2, 0));
    driver.typeText(QStringLiteral("@"));
    // The insertion happens at the caret in the middle of the text, and the caret, at 4, sits
    // inside the new brackets.
    EXPECT_EQ(bar->textView()->text(), QStringLiteral("ab@()cd"));
    EXPECT_EQ(bar->textView()->selectedRange(), NSRange(4, 0));
    EXPECT_FALSE(bar->isInsert());
    // Before an "@" already typed: that "@" stays.
    bar->textView()->setText(QStringLiteral("a@"));
    bar->textView()->setSelectedRange(NSRange(1, 0));
    driver.typeText(QStringLiteral("@"));
    // The new "@()" goes in before the old "@", and the caret, at 3, sits inside the new brackets.
    EXPECT_EQ(bar->textView()->text(), QStringLiteral("a@()@"));
    EXPECT_EQ(bar->textView()->selectedRange(), NSRange(3, 0));

    // Reopening on a text ending "@()" puts the caret inside again.
    bar->textView()->setText(QStringLiteral("hi @()"));
    // Dropping the keyboard and reopening it moves the caret to 5, just inside the trailing
    // brackets.
    bar->endEditing(true);
    driver.advance(0.5);
    EXPECT_FALSE(bar->isPop());
    openKeyboard();
    EXPECT_EQ(bar->textView()->selectedRange(), NSRange(5, 0));
}

TEST_F(MessageToolViewTest, GrowsToAHundredThenScrollsAndShrinksAfterSend) {
    openKeyboard();
    // The bottom is taken once the keyboard is up; growth must extend the bar upward, so each
    // later check compares against it.
    const CGFloat bottom = barBottom();
    CGFloat last = bar->bounds().size.height;
    for (int line = 0; line < 8; ++line) {
        driver.typeText(QStringLiteral("第%1行").arg(line));
        // A line break inside the text (not the Send key): typed as text.
        bar->textView()->setText(bar->textView()->text() + QStringLiteral("\n"));
        driver.typeText(QStringLiteral("续"));
        EXPECT_GE(bar->bounds().size.height, last);
        last = bar->bounds().size.height;
        EXPECT_LE(bar->textView()->frame().size.height, MessageToolView::maxTextHeight + 1e-6);
        EXPECT_NEAR(barBottom(), bottom, 1e-6);
        // The bottom content view stays 20 taller than the text view, and the plus button stays
        // centred on it as the bar grows.
        EXPECT_NEAR(bar->bottomContentView()->frame().size.height, bar->textView()->frame().size.height + 20,
                    1e-6);
        EXPECT_NEAR(bar->plusButton()->frame().midY(), bar->bottomContentView()->frame().midY(), 1e-6);
        // While the content still fits the height cap, no scrolling has happened and the first
        // line stays in view.
        if (bar->textView()->contentSize().height <= MessageToolView::maxTextHeight) {
            EXPECT_DOUBLE_EQ(bar->textView()->contentOffset().y, 0) << line;  // the first line in sight
            if (line == 1) shoot("message_bar_three_lines.png");
        }
    }
    EXPECT_GT(bar->textView()->contentSize().height, MessageToolView::maxTextHeight);
    // Past the cap the text scrolls, so the bar stays at most the cap plus 20.
    EXPECT_LE(bar->bounds().size.height, MessageToolView::maxTextHeight + 20 + 1e-6);
    driver.pressReturn();
    driver.advance(0.5);
    EXPECT_EQ(sent.size(), 1);
    // After the send the bar returns to 54 and the text view to 34, with the bottom edge unmoved.
    EXPECT_DOUBLE_EQ(bar->bounds().size.height, 54);
    EXPECT_DOUBLE_EQ(bar->textView()->frame().size.height, 34);
    EXPECT_NEAR(barBottom(), bottom, 1e-6);
}

TEST_F(MessageToolViewTest, KeyboardStates) {
    // Closed to the role panel: one will-show with the panel's frame.
    driver.tapView(*bar->plusButton());
    // The plus button stays disabled and no will-show is posted until switchDelay has passed.
    EXPECT_FALSE(bar->plusButton()->isUserInteractionEnabled());  // refused during the switch
    EXPECT_TRUE(shows.isEmpty());
    driver.advance(MessageToolView::switchDelay);
    EXPECT_TRUE(bar->plusButton()->isUserInteractionEnabled());
    EXPECT_EQ(shows, QList<CGFloat>{kBarPanelHeight});
    driver.advance(0.5);
    EXPECT_EQ(bar->state(), quint64(MessageToolView::roleKeyboard));
    EXPECT_TRUE(bar->isPop());
    EXPECT_TRUE(bar->plusButton()->isSelected());
    EXPECT_TRUE(bar->hiddenTextField()->isFirstResponder());
    // The bar is raised by exactly the panel height through its transform.
    EXPECT_DOUBLE_EQ(bar->transform().ty, -kBarPanelHeight);
    bar->headerLabel()->setText(QStringLiteral("孙悟空"));
    shoot("message_bar_role_panel.png");

    // The state that is up: nothing.
    bar->switchToState(MessageToolView::roleKeyboard);
    driver.advance(0.5);
    EXPECT_EQ(shows.size(), 1);

    // Back to the keyboard: the hide of the switch is ignored, one will-show.
    driver.tapView(*bar->plusButton());
    driver.advance(0.5);
    EXPECT_EQ(shows, (QList<CGFloat>{kBarPanelHeight, UIKeyboard::standardHeight}));
    EXPECT_EQ(bar->state(), quint64(MessageToolView::systemKeyboard));
    EXPECT_FALSE(bar->plusButton()->isSelected());
    EXPECT_TRUE(bar->isPop());
    EXPECT_TRUE(bar->textView()->isFirstResponder());
    EXPECT_DOUBLE_EQ(bar->transform().ty, -UIKeyboard::standardHeight);

    // A hide from outside: down, closed.
    host->endEditing(true);
    driver.advance(0.5);
    EXPECT_EQ(bar->state(), quint64(MessageToolView::closed));
    EXPECT_FALSE(bar->isPop());
    EXPECT_DOUBLE_EQ(bar->transform().ty, 0);

    // "换一批": the role panel, then the delegate.
    driver.tapView(*bar->switchButton());
    driver.advance(0.5);
    EXPECT_EQ(owner->switched, 1);
    EXPECT_EQ(bar->state(), quint64(MessageToolView::roleKeyboard));

    // A refusing delegate: deselecting the plus keeps the panel.
    owner->mayWrite = false;
    // With writing refused, tapping the selected plus button neither deselects it nor leaves the
    // panel.
    driver.tapView(*bar->plusButton());
    driver.advance(0.5);
    EXPECT_TRUE(bar->plusButton()->isSelected());
    EXPECT_EQ(bar->state(), quint64(MessageToolView::roleKeyboard));
    // ...and a tap on the text field lands in state 1 without the keyboard.
    host->endEditing(true);
    driver.advance(0.5);
    ASSERT_EQ(bar->state(), quint64(MessageToolView::closed));
    // A refused tap on the text view leaves the field without first responder and puts the bar in
    // the role state instead.
    driver.tapView(*bar->textView());
    driver.advance(0.5);
    EXPECT_FALSE(bar->textView()->isFirstResponder());
    EXPECT_EQ(bar->state(), quint64(MessageToolView::roleKeyboard));
}

// The owner is asked whenever the field is about to take the keyboard, also
// when the owner itself asked for the switch; a refusal puts the role panel
// up (the panel's switch asks nothing), from wherever the bar was.
TEST_F(MessageToolViewTest, EverySwitchToTheKeyboardAsksTheOwner) {
    struct Case {
        const char* label;
        bool panelFirst;  // the role panel up before the switch
        bool mayWrite;
        int asked;
    };
    // Every case expects exactly one ask: the explicit switch asks nothing itself, and the field
    // asks as it is about to take the keyboard.
    const Case cases[] = {
        {"closed, refused", false, false, 1},
        {"panel up, refused", true, false, 1},
        {"closed, allowed", false, true, 1},
        {"panel up, allowed", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a closed bar so earlier cases cannot leak state.
        host->endEditing(true);
        driver.advance(0.5);
        ASSERT_EQ(bar->state(), quint64(MessageToolView::closed));
        if (c.panelFirst) {
            bar->switchToState(MessageToolView::roleKeyboard);
            driver.advance(0.5);
            ASSERT_TRUE(bar->hiddenTextField()->isFirstResponder());
        }
        owner->mayWrite = c.mayWrite;
        owner->asked = 0;
        bar->switchToState(MessageToolView::systemKeyboard);
        // Checking just after switchDelay catches any moment in which a refused switch briefly
        // reports the system keyboard.
        driver.advance(MessageToolView::switchDelay + 0.01);
        // Refused, the bar never counts itself in the keyboard's state.
        if (!c.mayWrite) {
            EXPECT_NE(bar->state(), quint64(MessageToolView::systemKeyboard));
        }
        driver.advance(1);
        EXPECT_EQ(owner->asked, c.asked);
        EXPECT_EQ(bar->textView()->isFirstResponder(), c.mayWrite);
        EXPECT_EQ(bar->hiddenTextField()->isFirstResponder(), !c.mayWrite);
        EXPECT_EQ(bar->state(),
                  quint64(c.mayWrite ? MessageToolView::systemKeyboard : MessageToolView::roleKeyboard));
        EXPECT_EQ(bar->plusButton()->isSelected(), !c.mayWrite);
        EXPECT_TRUE(bar->isPop());
        // The raise matches whichever input is up: the standard keyboard height when allowed, the
        // panel height when refused.
        EXPECT_DOUBLE_EQ(bar->transform().ty, c.mayWrite ? -UIKeyboard::standardHeight : -kBarPanelHeight);
    }
    // The plus button asks before its switch and the field again as it takes
    // the keyboard: twice, both yes.
    owner->mayWrite = true;
    bar->switchToState(MessageToolView::roleKeyboard);
    driver.advance(0.5);
    owner->asked = 0;
    driver.tapView(*bar->plusButton());
    driver.advance(0.5);
    // Two asks: one from the plus button before its switch and one from the field as it takes the
    // keyboard.
    EXPECT_EQ(owner->asked, 2);
    EXPECT_TRUE(bar->textView()->isFirstResponder());
}

TEST_F(MessageToolViewTest, HeaderButtonAboveTheBarTakesTouches) {
    // y -20 in the bar: above its frame, on the header button.
    const CGPoint p = bar->convertPointToView(CGPoint(30, -20), nullptr);
    driver.tapPoint(p);
    driver.advance(0.5);
    EXPECT_EQ(bar->state(), quint64(MessageToolView::roleKeyboard));
    EXPECT_EQ(shows, QList<CGFloat>{kBarPanelHeight});
}

TEST_F(MessageToolViewTest, RestoreTextAndARefusedSend) {
    openKeyboard();
    driver.typeText(QStringLiteral("我的回答"));
    driver.pressReturn();
    driver.advance(0.5);
    ASSERT_EQ(sent, QStringList{QStringLiteral("我的回答")});
    // The answer failed: the text comes back before what was typed since.
    bar->restoreText(QStringLiteral("我的回答"));
    EXPECT_EQ(bar->textView()->text(), QStringLiteral("我的回答"));
    openKeyboard();
    driver.typeText(QStringLiteral("再"));
    // Restored text goes in front of what is already there: 40 letters plus the 5 characters typed
    // earlier make 45, shown green as 45/80.
    bar->restoreText(QString(40, u'a'));
    EXPECT_EQ(bar->textView()->text(), QString(40, u'a') + QStringLiteral("我的回答再"));
    EXPECT_EQ(bar->tipLabel()->text(), QStringLiteral("45/80"));
    EXPECT_EQ(bar->tipLabel()->textColor(), UIColor::greenColor());

    // An answer still on its way: Send keeps text and keyboard.
    owner->maySend = false;
    // With maySend false, Return sends nothing; the earlier answer stays the only entry in sent
    // and the 45 characters remain in the field.
    driver.pressReturn();
    driver.advance(0.5);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(bar->textView()->isFirstResponder());
    EXPECT_EQ(bar->textView()->text().size(), 45);
}

TEST_F(MessageToolViewTest, RendersRaisedWithARoleAndTheCounter) {
    bar->headerLabel()->setText(QStringLiteral("孙悟空"));
    // The placeholder is built from the header label's text as it is set.
    EXPECT_EQ(bar->textView()->attributePlacehoder()->string(),
              QStringLiteral("@孙悟空犀利神回复,不少于5个字"));
    EXPECT_DOUBLE_EQ(bar->switchButton()->frame().minX(), bar->headerLabel()->frame().maxX() + 5);
    EXPECT_NEAR(bar->switchButton()->frame().midY(), bar->headerLabel()->frame().midY(), 1e-6);
    openKeyboard();
    driver.typeText(QString(45, u'a'));
    const QImage image = shoot("message_bar_raised.png");
    EXPECT_EQ(bar->tipLabel()->text(), QStringLiteral("45/80"));
    const CGRect counter = bar->tipLabel()->convertRectToView(bar->tipLabel()->bounds(), nullptr);
    // The counter area of the raised screenshot must hold more than 10 green pixels at tolerance
    // 60, and the switch button's area more than 10 accent pixels at tolerance 40.
    EXPECT_GT(widget_pixels::count(image, counter, UIColor::greenColor(), 60), 10);
    const auto change = bar->switchButton();
    const CGRect button = change->convertRectToView(change->bounds(), nullptr);
    EXPECT_GT(widget_pixels::count(image, button, palette::accent(), 40), 10);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, button), 0);
    // The bar sits right on the keyboard.
    EXPECT_NEAR(bar->convertRectToView(bar->bounds(), nullptr).maxY(), 667 - UIKeyboard::standardHeight,
                1e-6);
}
