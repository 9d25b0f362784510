/*
 * Exercises the shared sheet QuillonPopupView over a host screen of twelve labelled rows: sliding
 * a panel up over a dimmed overlay, ignoring repeated or mid-slide shows, replacing one panel with
 * another, dismissing by call or by overlay tap, and where the sheet sits among the host's
 * subviews. Time moves only through driver.advance on the virtual clock, so each check lands at a
 * known point of a slide, and shownY reads the presentation layer to catch the panel mid-way.
 * Every dismiss handler writes a line into one log, so call order and the reason passed are
 * compared as plain strings. The sheet is one instance shared by all tests, which is why TearDown
 * puts it back to idle.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/QuillonPopupView.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// A host screen with a list of rows, and panels that write what happens to
// them into one log.
class QuillonPopupViewTest : public ::testing::Test {
protected:
    // Rows are 55 points tall with a 1-point line beneath, so each takes 56 points; twelve of them
    // reach 672, past the 667-point window, so every part of the host is covered with rows under
    // the overlay.
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        host = UIView::create(window->bounds());
        host->setBackgroundColor(UIColor::whiteColor());
        window->addSubview(host);
        for (int i = 0; i < 12; ++i) {
            auto row = UILabel::create(CGRect(15, i * 56, 345, 55));
            row->setText(QStringLiteral("第%1个问题：她最喜欢的季节是什么？").arg(i + 1));
            row->setTextColor(palette::text());
            host->addSubview(row);
            auto line = UIView::create(CGRect(0, i * 56 + 55, 375, 1));
            line->setBackgroundColor(palette::pictureGround());
            host->addSubview(line);
        }
        // Settles layout and drawing before a test starts, so the first advance in a test only
        // moves the sheet's own animations.
        driver.settle();
    }

    // Two seconds is longer than any show or dismiss duration used here, so the sheet is idle
    // before the next test. The reason is reset because an overlay tap leaves 1 stored, and a
    // later dismissal reports that stored value, as the completion test shows.
    void TearDown() override {
        // The sheet outlives the test: leave it idle and without handlers.
        auto sheet = QuillonPopupView::shareInstance();
        sheet->setDismissHandler(nullptr);
        sheet->setShowCompleteHandler(nullptr);
        if (sheet->contentView() || sheet->isAnimating()) {
            QuillonPopupView::dismissWithCompleteHandler(nullptr);
            driver.advance(2);
        }
        sheet->setDismissReasonType(0);
        EXPECT_FALSE(sheet->isAnimating());
    }

    // The panel sits flush with the window's bottom edge: y = 667 - height, so the default 240
    // gives y = 427. That frame is where the slide-up is expected to end.
    std::shared_ptr<UIView> makePanel(const QString& title, CGFloat height = 240) {
        auto panel = UIView::create(CGRect(0, 667 - height, 375, height));
        panel->setBackgroundColor(palette::pageBackground());
        auto label = UILabel::create(CGRect(15, 20, 345, 30));
        label->setText(title);
        panel->addSubview(label);
        return panel;
    }

    // Logs "<name> handler <reason>", for example "A handler 1" after an overlay tap, so one
    // expected list checks both order and reason.
    QuillonPopupView::DismissHandler logHandler(const QString& name) {
        return [this, name](quint64 reason) { log << QStringLiteral("%1 handler %2").arg(name).arg(reason); };
    }

    // The presentation layer holds the on-screen position while a slide runs, which is what the
    // mid-slide checks need.
    static CGFloat shownY(const UIView& view) { return view.layer()->presentation().frame().origin.y; }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> host;
    QStringList log;
};

// Show takes 0.5 s, so at 0.25 s the panel is between its target and the bottom edge and the show
// callback has not run; at 0.55 s it is done and the callback has run exactly once.
TEST_F(QuillonPopupViewTest, SlidesUpOverADimmedListAndRendersIt) {
    auto panel = makePanel(QStringLiteral("邀请回答"));
    const CGRect target = panel->frame();
    int shown = 0;
    // This seven-argument form passes the show-complete callback between the show and dismiss
    // durations; the dismiss handler comes last.
    QuillonPopupView::showInSupperView(
        host, panel, nullptr, 0.5, [&] { ++shown; }, 0.25, nullptr);
    auto sheet = QuillonPopupView::shareInstance();
    EXPECT_EQ(sheet->frame(), host->bounds());
    EXPECT_EQ(sheet->superview(), host.get());
    EXPECT_EQ(host->subviews().back(), sheet);  // no below view: on top
    EXPECT_TRUE(sheet->isAnimating());

    driver.advance(0.25);
    EXPECT_GT(shownY(*panel), target.origin.y);  // still on its way up
    EXPECT_LT(shownY(*panel), 667);
    EXPECT_EQ(shown, 0);

    driver.advance(0.3);
    EXPECT_FALSE(sheet->isAnimating());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->frame(), target);
    EXPECT_DOUBLE_EQ(sheet->overlayView()->alpha(), 0.3);
    EXPECT_EQ(sheet->overlayView()->frame(), sheet->bounds());
    // The overlay lies under the panel.
    ASSERT_EQ(sheet->subviews().size(), 2u);
    EXPECT_EQ(sheet->subviews().front(), sheet->overlayView());
    EXPECT_EQ(sheet->subviews().back(), panel);

    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("sheet_over_list.png"));
    // White rows under 30 % black read about 178; the panel keeps its grey.
    const qreal k = shot.width() / 375.0;
    const QColor dimmed = shot.pixelColor(int(k * 368), int(k * 30));
    EXPECT_NEAR(dimmed.red(), 178, 3);
    EXPECT_EQ(dimmed.red(), dimmed.blue());
    EXPECT_EQ(shot.pixelColor(int(k * 5), int(k * (target.origin.y + 5))),
              palette::pageBackground().toQColor());
    // Two points above the panel's top edge is still host under the overlay, so it reads dimmed,
    // not the panel's colour.
    EXPECT_NEAR(shot.pixelColor(int(k * 368), int(k * (target.origin.y - 2))).red(), 178, 3);
}

// Showing the panel already on screen starts no slide, keeps the panel in place and calls no
// handler, not even the new one.
TEST_F(QuillonPopupViewTest, TheSamePanelAgainDoesNothing) {
    auto panel = makePanel(QStringLiteral("A"));
    QuillonPopupView::showInSupperView(host, panel, nullptr, 0.5, 0.25, logHandler("A"));
    driver.advance(0.6);
    QuillonPopupView::showInSupperView(host, panel, nullptr, 0.5, 0.25, logHandler("A"));
    auto sheet = QuillonPopupView::shareInstance();
    EXPECT_FALSE(sheet->isAnimating());
    driver.advance(1);
    EXPECT_EQ(sheet->contentView(), panel);
    EXPECT_EQ(panel->superview(), sheet.get());
    EXPECT_TRUE(log.isEmpty());
}

// In both cases the second show is dropped: after two seconds its panel is still detached. During
// a slide-down the sheet ends empty rather than showing the second panel. Each pass dismisses and
// waits so the next starts idle.
TEST_F(QuillonPopupViewTest, AShowDuringASlideIsDroppedNotQueued) {
    struct Case {
        const char* name;
        bool duringSlideDown;
    };
    for (const Case& c : {Case{"during the slide-up", false}, Case{"during the slide-down", true}}) {
        SCOPED_TRACE(c.name);
        auto first = makePanel(QStringLiteral("first"));
        auto second = makePanel(QStringLiteral("second"));
        QuillonPopupView::showInSupperView(host, first, nullptr);
        if (c.duringSlideDown) {
            driver.advance(0.6);
            QuillonPopupView::dismissWithCompleteHandler(nullptr);
        }
        // 0.1 s lands inside either slide: the 0.5 s slide-up, or the slide-down begun after the
        // first panel arrived.
        driver.advance(0.1);
        QuillonPopupView::showInSupperView(host, second, nullptr);
        driver.advance(2);
        EXPECT_EQ(second->superview(), nullptr);
        auto sheet = QuillonPopupView::shareInstance();
        EXPECT_EQ(sheet->contentView(), c.duringSlideDown ? nullptr : first);
        QuillonPopupView::dismissWithCompleteHandler(nullptr);
        driver.advance(1);
    }
}

// An overlay tap above the panel (y = 100 against its top at 427) dismisses with reason 1. The
// replacement slides A down, swaps in B, calls B's handler with 0, and starts B's own 0.4 s
// slide-up.
TEST_F(QuillonPopupViewTest, AReplacementSlidesTheOldPanelDownThenTheNewOneUpThenGivesTheNewHandlerZero) {
    auto a = makePanel(QStringLiteral("A"));
    auto b = makePanel(QStringLiteral("B"), 300);
    const CGRect targetB = b->frame();
    QuillonPopupView::showInSupperView(host, a, nullptr, 0.5, 0.25, logHandler("A"));
    driver.advance(0.6);
    // An overlay tap leaves reason 1 behind; showing again must not keep it.
    driver.tapPoint(CGPoint(187, 100));
    driver.advance(0.5);
    EXPECT_EQ(log, QStringList({"A handler 1"}));
    QuillonPopupView::showInSupperView(host, a, nullptr, 0.5, 0.25, logHandler("A"));
    driver.advance(0.6);
    log.clear();

    QuillonPopupView::showInSupperView(host, b, nullptr, 0.4, 0.3, logHandler("B"));
    // At 0.1 s A has left its resting y of 427 but B is not yet attached; by 0.3 s A is gone and B
    // is in the sheet.
    driver.advance(0.1);
    EXPECT_GT(shownY(*a), 667 - 240);  // A on its way down
    EXPECT_EQ(b->superview(), nullptr);
    driver.advance(0.2);
    EXPECT_EQ(a->superview(), nullptr);
    auto sheet = QuillonPopupView::shareInstance();
    EXPECT_EQ(b->superview(), sheet.get());
    EXPECT_EQ(log, QStringList({"B handler 0"}));
    // The stored reason is 0 after the swap, so a later dismissal of B does not report A's overlay
    // tap.
    EXPECT_EQ(sheet->dismissReasonType(), 0u);
    // B was attached at about 0.3 s; 0.2 s later it is still short of its target, and after 0.3 s
    // more, 0.5 s in all, it has finished its 0.4 s slide.
    driver.advance(0.2);
    EXPECT_GT(shownY(*b), targetB.origin.y);  // B on its way up
    driver.advance(0.3);
    EXPECT_EQ(shownY(*b), targetB.origin.y);
    EXPECT_FALSE(sheet->isAnimating());
    EXPECT_DOUBLE_EQ(sheet->showDuration(), 0.4);
    EXPECT_DOUBLE_EQ(sheet->dismissDuration(), 0.3);
}

// With a dismiss duration of 0.25 s nothing is logged at 0.2 s; by 0.3 s the completion has run
// and then the dismiss handler, with 0 on a fresh sheet or with 1 left over from an earlier
// overlay tap.
TEST_F(QuillonPopupViewTest, ACallersDismissalRunsTheCompletionFirstWithTheStoredReason) {
    struct Case {
        const char* name;
        bool overlayTappedBefore;
        const char* handlerLine;
    };
    for (const Case& c :
         {Case{"fresh", false, "P handler 0"}, Case{"after an overlay tap", true, "P handler 1"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto panel = makePanel(QStringLiteral("P"));
        if (c.overlayTappedBefore) {
            QuillonPopupView::showInSupperView(host, panel, nullptr, 0.5, 0.25, logHandler("P"));
            driver.advance(0.6);
            driver.tapPoint(CGPoint(187, 100));
            driver.advance(0.5);
            log.clear();
        }
        QuillonPopupView::showInSupperView(host, panel, nullptr, 0.5, 0.25, logHandler("P"));
        driver.advance(0.6);
        QuillonPopupView::dismissWithCompleteHandler([&] { log << "completion"; });
        driver.advance(0.2);
        EXPECT_TRUE(log.isEmpty());
        driver.advance(0.1);
        EXPECT_EQ(log, QStringList({"completion", c.handlerLine}));
        auto sheet = QuillonPopupView::shareInstance();
        EXPECT_EQ(sheet->superview(), nullptr);
        EXPECT_EQ(panel->superview(), nullptr);
        EXPECT_EQ(sheet->contentView(), nullptr);
        EXPECT_FALSE(sheet->isAnimating());
        // Resets the stored reason so the next case starts from 0.
        sheet->setDismissReasonType(0);
    }
}

// Panel taps land inside its frame (y 427 to 667): its background at y = 447 and its button, at
// 527 to 567 in window terms, at y = 547. Neither dismisses. A tap at y = 200 hits the overlay and
// dismisses with reason 1.
TEST_F(QuillonPopupViewTest, AnOverlayTapDismissesWithOneAndThePanelsOwnTapsDoNot) {
    auto panel = makePanel(QStringLiteral("角色"));
    auto button = UIControl::create(CGRect(100, 100, 100, 40));
    int pressed = 0;
    button->addAction([&](UIControl&) { ++pressed; }, UIControlEvent::touchUpInside);
    panel->addSubview(button);
    QuillonPopupView::showInSupperView(host, panel, nullptr, 0.5, 0.25, logHandler("P"));
    driver.advance(0.6);

    driver.tapPoint(CGPoint(50, 667 - 240 + 20));    // the panel's background
    driver.tapPoint(CGPoint(150, 667 - 240 + 120));  // its button
    driver.advance(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(QuillonPopupView::shareInstance()->contentView(), panel);

    driver.tapPoint(CGPoint(187, 200));
    driver.advance(0.3);
    EXPECT_EQ(log, QStringList({"P handler 1"}));
    EXPECT_EQ(panel->superview(), nullptr);
}

// The host already has 24 subviews, so the bar sits mid-list at index 5. The sheet goes just below
// a view that is a direct subview of the host, and on top when that view is nested deeper or null.
TEST_F(QuillonPopupViewTest, TheSheetGoesJustBelowADirectSubviewAndOnTopOtherwise) {
    auto bar = UIView::create(CGRect(0, 0, 375, 64));
    host->insertSubview(bar, 5);
    auto nested = UIView::create(CGRect(0, 0, 10, 10));
    bar->addSubview(nested);
    struct Case {
        const char* name;
        std::shared_ptr<UIView> below;
        bool justBelowBar;
    };
    for (const Case& c : {Case{"direct subview", bar, true}, Case{"not a direct subview", nested, false},
                          Case{"none", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        auto panel = makePanel(QStringLiteral("P"));
        QuillonPopupView::showInSupperView(host, panel, c.below);
        auto sheet = QuillonPopupView::shareInstance();
        const auto& order = host->subviews();
        // Position of a view in the host's subview order, or the count if it is absent.
        const auto at = [&](const std::shared_ptr<UIView>& v) {
            return std::find(order.begin(), order.end(), v) - order.begin();
        };
        if (c.justBelowBar) {
            EXPECT_EQ(at(sheet) + 1, at(bar));
        } else {
            EXPECT_EQ(order.back(), sheet);
        }
        driver.advance(0.6);
        QuillonPopupView::dismissWithCompleteHandler(nullptr);
        driver.advance(0.3);
    }
}

// With no panel shown, a dismissal still runs a timed slide, then the completion, then the handler
// with reason 0.
TEST_F(QuillonPopupViewTest, ADismissalWithNothingShownStillRunsBoth) {
    QuillonPopupView::shareInstance()->setDismissHandler(logHandler("idle"));
    QuillonPopupView::dismissWithCompleteHandler([&] { log << "completion"; });
    EXPECT_TRUE(QuillonPopupView::shareInstance()->isAnimating());
    driver.advance(0.5);
    EXPECT_EQ(log, QStringList({"completion", "idle handler 0"}));
    EXPECT_FALSE(QuillonPopupView::shareInstance()->isAnimating());
    EXPECT_EQ(QuillonPopupView::shareInstance()->superview(), nullptr);
}

// A short form replaces the stored handlers with none, so neither the old show callback nor the
// old dismiss handler runs when the later panel is swapped in or dismissed. The three-argument
// form uses 0.5 s to show and 0.25 s to dismiss.
TEST_F(QuillonPopupViewTest, TheShortFormsDoNotRunAnEarlierScreensHandler) {
    struct Case {
        const char* name;
        bool fiveArguments;
        double show, dismiss;
    };
    for (const Case& c : {Case{"3 arguments", false, 0.5, 0.25}, Case{"5 arguments", true, 0.2, 0.1}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto old = makePanel(QStringLiteral("old"));
        QuillonPopupView::showInSupperView(
            host, old, nullptr, 0.5, [&] { log << "old shown"; }, 0.25, logHandler("old"));
        driver.advance(0.6);
        log.clear();
        // Replacing the old sheet, then dismissing the new one: neither runs
        // the old screen's handlers.
        auto later = makePanel(QStringLiteral("later"));
        if (c.fiveArguments) {
            QuillonPopupView::showInSupperView(host, later, nullptr, c.show, c.dismiss);
        } else {
            QuillonPopupView::showInSupperView(host, later, nullptr);
        }
        driver.advance(1);
        auto sheet = QuillonPopupView::shareInstance();
        EXPECT_EQ(sheet->contentView(), later);
        EXPECT_DOUBLE_EQ(sheet->showDuration(), c.show);
        EXPECT_DOUBLE_EQ(sheet->dismissDuration(), c.dismiss);
        // The overlay tap dismisses the later panel; the log must stay empty, and the join shows
        // what ran if it does not.
        driver.tapPoint(CGPoint(187, 100));
        driver.advance(1);
        EXPECT_EQ(sheet->contentView(), nullptr);
        EXPECT_TRUE(log.isEmpty()) << log.join("; ").toStdString();
        sheet->setDismissReasonType(0);
    }
}

}  // namespace
