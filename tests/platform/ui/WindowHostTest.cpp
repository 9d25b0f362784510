// The desktop window over a UIWindow, driven through Qt's event delivery on
// the offscreen platform: what it paints, and where keys, the input method,
// the wheel and closing go.
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Fixture for the host tests. A 375 by 667 window holds a red block in its top-left 100 by 100, a
// text field whose return action counts into returns, and a scroll view with 600 points of
// vertical overflow. All of it sits behind a WindowHost with keyboard and wheel routing installed.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keyboard is reset both before and after each test, so its state never carries from
        // one test into the next.
        UIKeyboard::reset();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        block = UIView::create(CGRect(0, 0, 100, 100));
        block->setBackgroundColor(UIColor::redColor());
        window->addSubview(block);
        field = UITextField::create(CGRect(20, 120, 335, 40));
        field->addAction([this](UIControl&) { ++returns; }, UIControlEvent::editingDidEndOnExit);
        window->addSubview(field);
        scroll = UIScrollView::create(CGRect(0, 300, 375, 300));
        scroll->setContentSize(CGSize(375, 900));
        window->addSubview(scroll);
        window->makeKeyAndVisible();
        VirtualTime::runUntilIdle();
        host = std::make_unique<WindowHost>(window);
        UIKeyboard::install(*host);
        UIScrollView::installWheelRouting(*host);
    }
    void TearDown() override {
        // The current first responder is held apart from any window, so it is resigned before the
        // host goes; otherwise the field would keep focus into the next test.
        if (auto r = UIResponder::currentFirstResponder()) r->resignFirstResponder();
        host.reset();
        UIKeyboard::reset();
    }

    // What the window has painted (its backing store), in host pixels.
    QImage painted() const { return host->screen()->grabWindow(host->winId()).toImage(); }
    // valid() guards points outside the grabbed image, and such points count as not painted.
    bool paintedAt(QPoint p, const QColor& colour) const {
        const QImage image = painted();
        return image.valid(p) && image.pixelColor(p) == colour;
    }
    // Sends the press and its release straight to the host with sendEvent, which delivers them
    // before it returns.
    void key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(host.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(host.get(), &release);
    }
    // The preedit carries no attributes, and an empty commit string leaves only composing text.
    void inputMethod(const QString& preedit, const QString& commit) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(host.get(), &event);
    }
    // Asks the host as the platform's input method would, and returns its answer for that one
    // query.
    QVariant query(Qt::InputMethodQuery q) {
        QInputMethodQueryEvent event(q);
        QCoreApplication::sendEvent(host.get(), &event);
        return event.value(q);
    }

    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> block;
    std::shared_ptr<UITextField> field;
    std::shared_ptr<UIScrollView> scroll;
    std::unique_ptr<WindowHost> host;
    // Counts editingDidEndOnExit actions from the field.
    int returns = 0;
};

}  // namespace

// A raster window paints only what is marked dirty: each display pass that
// changed a window it shows must reach the screen, not just the first frame.
TEST_F(WindowHostTest, RepaintsAfterEveryPassThatChangedAShownWindow) {
    // Each check polls with waitUntil, because the painted pixels are read back from the screen,
    // which updates after the display pass and not within it.
    host->show();
    ASSERT_TRUE(waitUntil([&] { return host->isExposed() && paintedAt({50, 50}, Qt::red); }));

    block->setBackgroundColor(UIColor::blueColor());
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(waitUntil([&] { return paintedAt({50, 50}, Qt::blue); })) << "a change to its own window";

    // A window above ours: shown, changed, then hidden.
    auto alert = UIWindow::create(CGRect(200, 20, 100, 60));
    // (250, 50) lies inside the alert's 200..300 by 20..80 and right of the red block, so once the
    // alert hides it shows the window's white again.
    alert->setWindowLevel(2000);
    alert->setBackgroundColor(UIColor::greenColor());
    alert->setHidden(false);
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(waitUntil([&] { return paintedAt({250, 50}, Qt::green); })) << "a window shown above";
    alert->setBackgroundColor(UIColor::blackColor());
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(waitUntil([&] { return paintedAt({250, 50}, Qt::black); })) << "a change to the window above";
    alert->setHidden(true);
    VirtualTime::runUntilIdle();
    EXPECT_TRUE(waitUntil([&] { return paintedAt({250, 50}, Qt::white); })) << "the window above hidden";
}

TEST_F(WindowHostTest, KeysEditTheFirstResponder) {
    // Without a text input first, keys and commits go nowhere.
    key(Qt::Key_A, QStringLiteral("a"));
    inputMethod({}, QStringLiteral("角"));
    EXPECT_EQ(field->text(), QString());

    ASSERT_TRUE(field->becomeFirstResponder());
    key(Qt::Key_A, QStringLiteral("a"));
    key(Qt::Key_B, QStringLiteral("b"));
    key(Qt::Key_Left);
    key(Qt::Key_X, QStringLiteral("x"));
    // Left puts the caret between a and b, so the x lands there.
    EXPECT_EQ(field->text(), QStringLiteral("axb"));
    key(Qt::Key_Right);
    key(Qt::Key_Backspace);
    // Right returns the caret to the end, and backspace removes the b.
    EXPECT_EQ(field->text(), QStringLiteral("ax"));
    // Control characters and bare modifiers type nothing.
    key(Qt::Key_Shift);
    key(Qt::Key_Escape, QStringLiteral("\x1b"));
    key(Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(field->text(), QStringLiteral("ax"));

    // An arrow steps over a whole character: a surrogate pair is one.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    inputMethod({}, face);
    key(Qt::Key_Left);
    // After "ax" and the two-unit character the caret is at 4; one Left skips both units to 2, and
    // the next Left steps over x to 1.
    EXPECT_EQ(field->selectedRange(), NSRange(2, 0));
    key(Qt::Key_Left);
    EXPECT_EQ(field->selectedRange(), NSRange(1, 0));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // Two Rights go back over x and then over both units, from 1 to 2 and then to 4.
    EXPECT_EQ(field->selectedRange(), NSRange(4, 0));
    key(Qt::Key_Right);
    EXPECT_EQ(field->selectedRange(), NSRange(4, 0)) << "at the end it stays";

    // Paste, then return.
    UIPasteboard::generalPasteboard().setString(QStringLiteral("色"));
    // Ctrl+V inserts the pasteboard's string at the caret instead of typing its control character.
    key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("ax") + face + QStringLiteral("色"));
    // Return fires the field's editingDidEndOnExit action, which the fixture counts in returns.
    key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(returns, 1);
}

// Pinyin composes in the input method and arrives as one commit of Chinese.
TEST_F(WindowHostTest, TheInputMethodComposesAndCommitsIntoTheFirstResponder) {
    EXPECT_EQ(query(Qt::ImEnabled), QVariant(false)) << "no text input first: nothing to compose for";
    ASSERT_TRUE(field->becomeFirstResponder());
    // Becoming first responder turns input on, and the reported cursor rectangle is the field's
    // frame in window points.
    EXPECT_EQ(query(Qt::ImEnabled), QVariant(true));
    EXPECT_EQ(query(Qt::ImCursorRectangle).toRectF(), QRectF(20, 120, 335, 40))
        << "candidates go by the field";

    // Each step is one input-method event. A preedit shows only as marked text, and a commit
    // replaces the marked text in the text. An event with both commits first and then marks the
    // new preedit. An event with neither drops the composition without adding text.
    const struct {
        QString preedit, commit, text, marked;
    } steps[] = {
        {QStringLiteral("jiao"), {}, {}, QStringLiteral("jiao")},
        {QStringLiteral("jiao se"), {}, {}, QStringLiteral("jiao se")},
        {{}, QStringLiteral("角色"), QStringLiteral("角色"), {}},
        // A commit that starts the next word's preedit in the same event.
        {QStringLiteral("ming"), QStringLiteral("的"), QStringLiteral("角色的"), QStringLiteral("ming")},
        {{}, {}, QStringLiteral("角色的"), {}},  // composing given up
    };
    for (const auto& step : steps) {
        inputMethod(step.preedit, step.commit);
        EXPECT_EQ(field->text(), step.text) << step.preedit.toStdString() << "|" << step.commit.toStdString();
        EXPECT_EQ(field->markedText(), step.marked) << step.preedit.toStdString();
    }
    // The arrows leave the caret alone while the method composes.
    inputMethod(QStringLiteral("ren"), {});
    key(Qt::Key_Left);
    // The caret stays at 3, the end of the three committed characters, instead of moving left.
    EXPECT_EQ(field->selectedRange(), NSRange(3, 0));

    field->resignFirstResponder();
    EXPECT_EQ(query(Qt::ImEnabled), QVariant(false));
    // Resigning ends the composition: input is off and the marked preedit is gone.
    EXPECT_EQ(field->markedText(), QString());
}

TEST_F(WindowHostTest, TheWheelScrollsTheScrollViewUnderThePointer) {
    // Each event goes straight to the host, and half a second of virtual time passes before the
    // offset is read.
    auto wheel = [&](QPointF at, QPoint pixels, QPoint angle) {
        QWheelEvent event(at, at, pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.get(), &event);
        VirtualTime::advance(0.5);
    };
    // (100, 50) is over the block, above the scroll view, which starts at y = 300.
    wheel({100, 50}, {}, {0, -120});
    EXPECT_EQ(scroll->contentOffset(), CGPoint(0, 0)) << "nothing scrolls above the scroll view";
    wheel({100, 400}, {}, {0, -120});
    const CGFloat notch = scroll->contentOffset().y;
    // An angle of -120, one notch, scrolls the content down by an amount the test keeps as notch.
    EXPECT_GT(notch, 0) << "a notch towards the user scrolls down";
    wheel({100, 400}, {0, -40}, {0, -120});
    // When an event carries pixels as well as an angle, the pixels win: 40 pixels scroll exactly
    // 40 points.
    EXPECT_EQ(scroll->contentOffset().y, notch + 40) << "a touchpad's pixels are points";
    for (int i = 0; i < 40; ++i) wheel({100, 400}, {}, {0, -120});
    // Forty more notches run past the end and stop at 600, the 900-point content less the
    // 300-point height.
    EXPECT_EQ(scroll->contentOffset().y, 600) << "held to the content, as a drag is";
    wheel({100, 400}, {0, 60}, {0, 120});
    // Sixty pixels the other way bring it back to 540.
    EXPECT_EQ(scroll->contentOffset().y, 540);
}

// A date picker's wheel under the pointer turns with the mouse wheel: a
// notch towards the user brings the next day, one away the day before.
TEST_F(WindowHostTest, TheWheelTurnsADatePickerUnderThePointer) {
    // The picker covers the scroll view's top and is added after it, so it is the view under the
    // pointer and takes the wheel.
    auto picker = UIDatePicker::create(CGRect(0, 300, 375, 216));
    picker->setDatePickerMode(UIDatePickerMode::date);
    picker->setDate(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    window->addSubview(picker);
    VirtualTime::runUntilIdle();
    auto wheel = [&](QPoint angle) {
        const QPointF at(340, 408);  // the day wheel's centre
        QWheelEvent event(at, at, QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(host.get(), &event);
        VirtualTime::advance(0.5);
    };
    wheel({0, -120});
    // One notch towards the user moves one day forward; the two notches away then end one day
    // before the starting date.
    EXPECT_EQ(picker->date().date(), QDate(2026, 12, 15));
    wheel({0, 120});
    wheel({0, 120});
    EXPECT_EQ(picker->date().date(), QDate(2026, 12, 13));
    EXPECT_EQ(scroll->contentOffset(), CGPoint(0, 0)) << "the scroll view under the picker stays";
}

// A host resized by the user shows the phone screen whole, scaled to fit and
// centred on a plain backdrop, and a click lands on the view drawn under it.
TEST_F(WindowHostTest, AResizedHostCentresTheScreenAndClicksLandWhereItIsDrawn) {
    // The button spans 300..360 by 600..650 in window points, with its middle at (330, 625).
    auto button = UIControl::create(CGRect(300, 600, 60, 50));
    int taps = 0;
    button->addAction([&](UIControl&) { ++taps; }, UIControlEvent::touchUpInside);
    window->addSubview(button);
    VirtualTime::runUntilIdle();
    auto click = [&](QPointF p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.get(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.get(), &release);
    };
    struct Case {
        QSize host;
        QRectF scene;
        QPointF onButton;   // host point over the button's middle
        QPointF offButton;  // host point just left of it (white window)
        QPoint backdrop;    // host pixel outside the screen, or (-1,-1)
    };
    // The screen scales by the smaller of width/375 and height/667 and is centred. For 300 by 700
    // the scale is 0.8, giving 300 by 533.6 with (700 - 533.6) / 2 = 83.2 above, and the button's
    // middle lands at (0.8 * 330, 83.2 + 0.8 * 625) = (264, 583.2). For 775 by 667 the scale stays
    // 1 and the screen starts at x = 200.
    const Case cases[] = {
        {{375, 667}, {0, 0, 375, 667}, {330, 625}, {290, 625}, {-1, -1}},
        {{775, 667}, {200, 0, 375, 667}, {530, 625}, {490, 625}, {100, 300}},
        {{375, 867}, {0, 100, 375, 667}, {330, 725}, {290, 725}, {200, 50}},
        {{750, 1334}, {0, 0, 750, 1334}, {660, 1250}, {580, 1250}, {-1, -1}},
        {{850, 1334}, {50, 0, 750, 1334}, {710, 1250}, {630, 1250}, {20, 600}},
        {{300, 700}, {0, 83.2, 300, 533.6}, {264, 583.2}, {232, 583.2}, {150, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.host.width()).arg(c.host.height()).toStdString());
        host->resize(c.host);
        // The window keeps its phone size whatever the host's.
        EXPECT_EQ(window->bounds().size, CGSize(375, 667));
        const QRectF scene = host->sceneRect();
        EXPECT_NEAR(scene.x(), c.scene.x(), 1e-9);
        EXPECT_NEAR(scene.y(), c.scene.y(), 1e-9);
        EXPECT_NEAR(scene.width(), c.scene.width(), 1e-9);
        EXPECT_NEAR(scene.height(), c.scene.height(), 1e-9);
        taps = 0;
        // The off-button click comes first and must not count, so each case shows that the mapping
        // keeps the two points apart.
        click(c.offButton);
        EXPECT_EQ(taps, 0);
        click(c.onButton);
        EXPECT_EQ(taps, 1);

        QImage drawn(c.host, QImage::Format_ARGB32_Premultiplied);
        // Magenta marks any pixel that paintScene leaves untouched.
        drawn.fill(Qt::magenta);
        QPainter painter(&drawn);
        host->paintScene(painter);
        painter.end();
        // fromScene maps a window point to host pixels, so the red block is probed where the
        // mapping says it lies.
        const QPoint blockMiddle = host->fromScene(CGPoint(50, 50)).toPoint();
        EXPECT_EQ(drawn.pixelColor(blockMiddle), QColor(Qt::red)) << "the window drawn where clicks land";
        if (c.backdrop.x() >= 0) {
            const QColor around = drawn.pixelColor(c.backdrop);
            EXPECT_NE(around, QColor(Qt::magenta)) << "the rest of the host is painted";
            EXPECT_NE(around, QColor(Qt::white)) << "and is not the window";
            // The host's bottom-right pixel lies outside the screen in every case with a backdrop,
            // so it must match the probe.
            EXPECT_EQ(around, drawn.pixelColor(c.host.width() - 1, c.host.height() - 1))
                << "one plain backdrop";
        }
    }
}

TEST_F(WindowHostTest, ClosingTheWindowTerminatesTheApplication) {
    auto& application = UIApplication::sharedApplication();
    // Attaching ties the shared application to this host, so closing the host ends the
    // application.
    application.attachHost(*host);
    application.launch();
    Lifetime lifetime;
    int terminations = 0;
    // The observer is registered against lifetime and counts willTerminate notifications.
    NotificationCenter::defaultCenter().addObserver(lifetime, UIApplication::willTerminateNotification,
                                                    [&](const Notification&) { ++terminations; });
    host->show();
    ASSERT_TRUE(waitUntil([&] { return host->isExposed(); }));
    // close() reports success, sends willTerminate exactly once and hides the host.
    EXPECT_TRUE(host->close());
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(host->isVisible());
    // The shared application is reset so that its launched state does not reach later tests.
    application.resetForTesting();
}
