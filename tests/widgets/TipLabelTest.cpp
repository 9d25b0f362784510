/*
 * Checks TipLabel toasts: how the height steps from the measured text, where the location styles
 * place the toast, its look, the timed fade and removal, the completion block, reuse of one label,
 * and which window receives it. The fixture resets the main screen, builds a white key window
 * holding a scrolling list from popupTestDrawList, and registers it as the app delegate's main
 * window. Timing runs on VirtualTime stepped through the UIDriver, so show times and fades are
 * advanced exactly. toasts() lists the TipLabel subviews in window order, letting tests see
 * stacking and removal. TearDown resets the shared application so each test starts from reset
 * application state.
 */
#include "widgets/TipLabel.h"

#include "PopupTestSupport.h"
#include "tests/support/TestOutput.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// n short lines, one per line feed, so the count is exact.
QString tipTestLines(int n) {
    QStringList lines;
    // Lines are numbered from 1 and joined with '\n', with no trailing feed, so n lines give
    // exactly n - 1 feeds.
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("第%1行消息").arg(i);
    return lines.join('\n');
}

// Wrapped text: about 18 characters of 16 pt fit in 300 pt.
const QString tipOneLine = QStringLiteral("关注成功");
// These two messages are expected to wrap to two and three lines at 16 pt in 300 pt, as checked in
// the placement test.
const QString tipTwoLines = QStringLiteral("网络不给力，请检查网络设置后再试一次吧，谢谢");
const QString tipThreeLines = QStringLiteral(
    "你的回答已提交，正在等待审核，审核通过后会出现在问题页，请耐心等待，审核结果会以消息通知你");

class TipLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        // The list sits in the window under any toast; the drag test scrolls it while a toast is
        // shown.
        list = popupTestDrawList(*window);
        window->makeKeyAndVisible();
        // Toasts look up their window through the delegate's main, so it is set before the
        // delegate is installed.
        appDelegate->main = window;
        UIApplication::sharedApplication().setDelegate(appDelegate);
        driver.settle();
    }
    void TearDown() override { UIApplication::sharedApplication().resetForTesting(); }

    // The toasts now on the window, bottom to top.
    std::vector<TipLabel*> toasts() const {
        std::vector<TipLabel*> found;
        for (const auto& view : window->subviews()) {
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) found.push_back(tip);
        }
        return found;
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIScrollView> list;
    std::shared_ptr<PopupTestAppDelegate> appDelegate = std::make_shared<PopupTestAppDelegate>();
};

TEST_F(TipLabelTest, HeightStepsNeverCutTheText) {
    struct Case {
        CGFloat textHeight;
        CGFloat toast;
    };
    // The steps of 30 (30, 45, 75, 105...), raised to the text and 4 pt.
    const Case cases[] = {{0, 30},    {19, 30},   {26, 30},   {30, 34},   {31, 45}, {38, 45},
                          {41, 45},   {57, 61},   {60, 75},   {70.2, 75}, {75, 79}, {90, 105},
                          {100, 105}, {119, 123}, {150, 165}, {899, 903}};
    // The table encodes this rule: up to 30 the step is 30, then 45 for text of 31..59, then 75,
    // 105 and so on per further 30 pt. The step is raised to the text plus 4 when that is larger.
    // For example, 30 becomes 34, 57 takes step 45 but needs 61, 60 takes 75, and 899 takes 885
    // and is raised to 903.
    for (const auto& c : cases) {
        EXPECT_EQ(TipLabel::toastHeight(c.textHeight), c.toast) << "text height " << c.textHeight;
    }
}

TEST_F(TipLabelTest, LinesToSizeWithThePinnedFont) {
    const UIFont font = UIFont::systemFontOfSize(16);
    struct Case {
        int lines;
        CGFloat height;
        int shownLines;
    };
    // Lines of 18.77 pt: three need more than the 45 pt step; past 8
    // lines the toast still grows but shows 8.
    const Case cases[] = {{1, 30, 1}, {2, 45, 2}, {3, 61, 3}, {4, 80, 4}, {8, 165, 8}, {10, 195, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const QString message = tipTestLines(c.lines);
        auto tip = TipLabel::showToastWithMessage(message, 1.0f, TipLabel::locationMiddle);
        const CGSize text = tip->getSizeOfStr(message, font);
        const CGRect frame = tip->frame();
        // The expected width is the text width plus 20, passed through float so the exact
        // comparison matches a single-precision result.
        EXPECT_EQ(frame.size.width, CGFloat(float(text.width + 20)));
        EXPECT_EQ(frame.size.height, c.height);
        EXPECT_EQ(frame.size.height, TipLabel::toastHeight(text.height));
        EXPECT_GE(frame.size.height, std::ceil(text.height) + 4);
        // Every line (up to the cap of 8) is drawn inside the toast.
        const CGRect drawn = tip->textRectForBounds(tip->bounds(), tip->numberOfLines());
        EXPECT_LE(drawn.size.height, frame.size.height);
        // The drawn height is the per-line height times the lines shown, so 10 lines capped at 8
        // draw 8/10 of the measured text.
        EXPECT_NEAR(drawn.size.height, text.height / c.lines * c.shownLines, 0.5);
        // 1.5 s covers the 1.0 s show and the 0.4 s fade, so each toast is gone before the next
        // case.
        driver.advance(1.5);
    }
}

TEST_F(TipLabelTest, OneTwoAndThreeLinesInTheThreePlaces) {
    const CGFloat W = 375, H = 667;
    const QString messages[] = {tipOneLine, tipTwoLines, tipThreeLines};
    // The style value is passed straight in as the location. top[] shows 0 at y 70, 1 with its top
    // at H / 2, and 2 with its top at H - 80 - height / 2, for example 572 for a 30 pt toast.
    for (qint64 style = 0; style <= 2; ++style) {
        for (int lines = 1; lines <= 3; ++lines) {
            SCOPED_TRACE(QStringLiteral("style %1, %2 lines").arg(style).arg(lines).toStdString());
            const QString& message = messages[lines - 1];
            auto tip = TipLabel::showToastWithMessage(message, 1.0f, style);
            const CGSize text = tip->getSizeOfStr(message, UIFont::systemFontOfSize(16));
            EXPECT_NEAR(text.height, 19.0 * lines, 4 * lines) << "the message wraps to " << lines << " lines";
            const CGRect f = tip->frame();
            const CGFloat width = CGFloat(float(text.width + 20));
            EXPECT_EQ(f.size.width, width);
            EXPECT_DOUBLE_EQ(f.midX(), W / 2);
            const CGFloat top[] = {70, H / 2, H - 80 - f.size.height / 2};
            EXPECT_DOUBLE_EQ(f.minY(), top[style]);
            // With 8 lines allowed, the drawn text is as tall as the text itself unless the toast
            // is shorter.
            EXPECT_EQ(tip->textRectForBounds(tip->bounds(), 8).size.height,
                      std::min(text.height, f.size.height));
            EXPECT_EQ(window->subviews().back().get(), tip.get());
            EXPECT_DOUBLE_EQ(tip->alpha(), 0.7);
            EXPECT_EQ(tip->layer()->cornerRadius(), 8);
            EXPECT_TRUE(tip->clipsToBounds());
            EXPECT_EQ(tip->textAlignment(), NSTextAlignment::center);
            EXPECT_EQ(tip->textColor(), UIColor::whiteColor());
            EXPECT_EQ(tip->backgroundColor(), UIColor::blackColor());
            driver.advance(1.5);
            // After 1.5 s the 1.0 s show and the fade are over and the toast has left the window.
            EXPECT_EQ(tip->superview(), nullptr);
        }
    }

    // One picture: one line at the top, two in the middle, three at the bottom.
    std::vector<std::shared_ptr<TipLabel>> shown;
    // A 2.0 s show time keeps all three toasts on screen when the screenshot is taken.
    for (int i = 0; i < 3; ++i) shown.push_back(TipLabel::showToastWithMessage(messages[i], 2.0f, i));
    driver.settle();
    const QImage image = driver.screenshot();
    saveTestImage(image, "toast_lines_and_places.png");
    for (const auto& tip : shown) {
        const CGRect f = tip->frame();
        SCOPED_TRACE(tip->text().toStdString());
        // 70 % black over the white list, in the padding left of the text.
        const CGRect padding(f.minX() + 2, f.midY() - f.size.height / 4, 6, f.size.height / 2);
        // Black at alpha 0.7 over white leaves about 255 * 0.3 ≈ 76 in the 6 pt strip 2 pt inside
        // the left edge.
        EXPECT_NEAR(popupTestMeanLevel(image, padding), 255 * 0.3, 20);
        EXPECT_GT(popupTestBrightPixels(image, f.insetBy(10, 4)), 40);  // the white text
        // Rounded: the very corner shows the screen, a point inside does not.
        EXPECT_GT(popupTestPixel(image, CGPoint(f.minX() + 0.5, f.minY() + 0.5)).lightness(), 200);
        EXPECT_LT(popupTestPixel(image, CGPoint(f.minX() + 4, f.midY())).lightness(), 110);
    }
}

TEST_F(TipLabelTest, AttributedToastKeepsItsColoursAndAnyLineCount) {
    NSAttributedString message(QStringLiteral("你获得了荣誉"));
    NSTextAttributes accent;
    accent.foregroundColor = palette::accent();
    accent.font = UIFont::systemFontOfSize(18);
    message.appendAttributedString(NSAttributedString(QStringLiteral("「最佳回答」"), accent));
    NSTextAttributes white;
    white.foregroundColor = UIColor::whiteColor();
    message.addAttributes(white, NSRange(0, 6));
    message.appendAttributedString(NSAttributedString(QStringLiteral("\n继续加油"), white));

    auto tip = TipLabel::showToastWithAttrbuteMessage(message, 1.0f, TipLabel::locationMiddle);
    // An attributed toast sets numberOfLines to 0, so any line count is drawn.
    EXPECT_EQ(tip->numberOfLines(), 0);
    ASSERT_TRUE(tip->attributedText());
    // Runs without a font are measured in the label's 16 pt, as drawn.
    NSAttributedString measured = message;
    // Ranges 0..6 and 12..17 are the runs appended without a font: the six-character prefix and
    // the five characters after the 18 pt accent run at 6..12.
    measured.addFont(UIFont::systemFontOfSize(16), NSRange(0, 6));
    measured.addFont(UIFont::systemFontOfSize(16), NSRange(12, 5));
    const CGSize text =
        TextMeasure::boundingRect(measured, CGSize(300, 10000),
                                  TextMeasure::usesLineFragmentOrigin | TextMeasure::usesFontLeading)
            .size;
    EXPECT_EQ(tip->frame().size.width, CGFloat(float(text.width + 20)));
    EXPECT_EQ(tip->frame().size.height, TipLabel::toastHeight(text.height));
    EXPECT_LE(tip->textRectForBounds(tip->bounds(), 0).size.height, tip->frame().size.height);

    driver.settle();
    const QImage image = driver.screenshot();
    saveTestImage(image, "toast_attributed.png");
    int accentPixels = 0;
    const CGRect f = tip->frame();
    for (int y = int(f.minY() * 2); y < int(f.maxY() * 2); ++y) {
        for (int x = int(f.minX() * 2); x < int(f.maxX() * 2); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels strongly red against green and blue are counted over the toast at scale 2;
            // the accent run must give more than 40.
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110) ++accentPixels;
        }
    }
    EXPECT_GT(accentPixels, 40);
    EXPECT_GT(popupTestBrightPixels(image, f.insetBy(10, 4)), 40);
}

TEST_F(TipLabelTest, AnotherStyleKeepsTheInitialFrame) {
    auto tip = TipLabel::showToastWithMessage(tipOneLine, 1.0f, 5);
    // With style 5 the frame is the one the toast was created with: x at half of 375, y 667 - 100
    // = 567, 100 by 35.
    EXPECT_EQ(tip->frame(), CGRect(187.5, 567, 100, 35));
    driver.settle();
    const QImage image = driver.screenshot();
    saveTestImage(image, "toast_style5_initial_frame.png");
    EXPECT_GT(popupTestBrightPixels(image, tip->frame().insetBy(4, 4)), 40);
    // The 3 pt strip at x 189 lies 1.5 pt inside the toast's left edge, in the translucent
    // padding.
    EXPECT_NEAR(popupTestMeanLevel(image, CGRect(189, 575, 3, 19)), 255 * 0.3, 20);
    // The screen is read afresh: a smaller screen moves the next toast.
    UIScreen::mainScreen().setSize(CGSize(320, 568));
    // The 320x568 screen gives x 160 and y 568 - 100 = 468 for the same default frame.
    EXPECT_EQ(TipLabel::showToastWithMessage(tipOneLine, 1.0f, 7)->frame(), CGRect(160, 468, 100, 35));
}

TEST_F(TipLabelTest, RemovalWaitsWhileTheListIsDragged) {
    auto tip = TipLabel::showToastWithMessage(tipOneLine, 0.5f, TipLabel::locationBottom);
    std::vector<UIDriver::TimedPoint> path;
    // Eleven points 0.15 s apart give 1.5 s of touching while moving from y 500 up to 300, longer
    // than the 0.5 s show time.
    for (int i = 0; i <= 10; ++i) path.push_back({CGPoint(200, 500 - 20 * i), 0.15 * i});
    driver.drag(path);  // 1.5 s of touching: past the show time and the fade
    EXPECT_GT(list->contentOffset().y, 0);
    ASSERT_EQ(tip->superview(), window.get());
    // After the finger lifts the toast still takes about 0.4 s to go: it is present at 0.39 s and
    // gone by 0.41 s.
    driver.advance(0.39);
    EXPECT_EQ(tip->superview(), window.get());
    driver.advance(0.02);
    EXPECT_EQ(tip->superview(), nullptr);
}

TEST_F(TipLabelTest, FadesOverFourTenthsThenLeavesAndRunsTheBlockOnce) {
    enum class Cut { none, animationsRemoved, takenOffTheWindow };
    for (const Cut cut : {Cut::none, Cut::animationsRemoved, Cut::takenOffTheWindow}) {
        SCOPED_TRACE(int(cut));
        int runs = 0;
        bool offWindowWhenRun = false;
        std::weak_ptr<TipLabel> weak;
        // The block reads the label through the weak pointer, so it does not own it. It records
        // whether, when run, the label is already off its superview with alpha back at 1.
        auto tip = TipLabel::showToastWithMessage(tipOneLine, 1.0f, TipLabel::locationMiddle, [&] {
            ++runs;
            auto label = weak.lock();
            offWindowWhenRun = label && !label->superview() && label->alpha() == 1;
        });
        weak = tip;
        driver.advance(1.0);
        // At 1.0 s the presentation layer is still at 0.7, which is where the fade starts.
        EXPECT_NEAR(tip->layer()->presentation().alpha, 0.7, 0.01);  // the fade starts now
        driver.advance(0.2);
        const CGFloat halfway = tip->layer()->presentation().alpha;
        EXPECT_GT(halfway, 0.1);
        EXPECT_LT(halfway, 0.6);
        switch (cut) {
            case Cut::none:
                // 1.0 + 0.2 + 0.19 = 1.39 s is just short of the 1.4 s end of the fade, and 0.02 s
                // more passes it.
                driver.advance(0.19);
                EXPECT_EQ(tip->superview(), window.get());
                EXPECT_EQ(runs, 0);
                driver.advance(0.02);
                break;
            case Cut::animationsRemoved:
                // Cutting the fade short, either by removing its animations or by removing the
                // view, must still end with one run of the block and the label off the window.
                tip->layer()->removeAllAnimations();
                driver.settle();
                break;
            case Cut::takenOffTheWindow:
                tip->removeFromSuperview();
                driver.settle();
                break;
        }
        EXPECT_EQ(tip->superview(), nullptr);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(offWindowWhenRun);
        // Three more seconds must not run the block a second time.
        driver.advance(3);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(TipLabelTest, ToastsInARowAreIndependent) {
    QStringList done;
    auto first = TipLabel::showToastWithMessage(QStringLiteral("已删除"), 1.0f, TipLabel::locationMiddle,
                                                [&] { done << "first"; });
    auto second = TipLabel::showToastWithMessage(QStringLiteral("已删除"), 2.0f, TipLabel::locationMiddle,
                                                 [&] { done << "second"; });
    EXPECT_NE(first, second);
    EXPECT_EQ(first->frame(), second->frame());  // overlapping, the later on top
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts().back(), second.get());
    // At 1.41 s the first toast (1.0 s + 0.4 s fade) is gone while the 2.0 s one stays; by 2.41 s
    // both are gone, each block run once.
    driver.advance(1.41);
    EXPECT_EQ(toasts(), std::vector<TipLabel*>{second.get()});
    EXPECT_EQ(done, QStringList{"first"});
    driver.advance(1.0);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(done, QStringList({"first", "second"}));
}

TEST_F(TipLabelTest, AKeptLabelShownAgainGivesOneRemovalPerShow) {
    const QString message = QStringLiteral("网络服务已断开");
    auto tip = TipLabel::create();
    int runs = 0;
    tip->setCompleteBlock([&] { ++runs; });

    // Shown again before the first show's time is out: that removal gives way.
    tip->showMessage(message, 2.0f, TipLabel::locationBottom);
    driver.advance(1.0);
    // Showing again at 1.0 s makes the first show's removal give way. Removal then comes 2.4 s
    // after the second show, at 3.4 s in all, which 1.0 + 1.5 + 0.91 passes.
    tip->showMessage(message, 2.0f, TipLabel::locationBottom);
    driver.advance(1.5);
    EXPECT_EQ(tip->superview(), window.get());
    EXPECT_NEAR(tip->layer()->presentation().alpha, 0.7, 1e-9);
    EXPECT_EQ(runs, 0);
    driver.advance(0.91);
    EXPECT_EQ(tip->superview(), nullptr);
    EXPECT_EQ(runs, 1);
    // Once removed, the label's alpha is back at 1.
    EXPECT_DOUBLE_EQ(tip->alpha(), 1);

    // Shown after a removal: as translucent as a fresh toast.
    tip->showMessage(message, 2.0f, TipLabel::locationBottom);
    EXPECT_DOUBLE_EQ(tip->alpha(), 0.7);
    // Shown again while fading: back at 0.7 at once, for a full show time.
    driver.advance(2.2);
    // At 2.2 s the label is fading. A new show puts it back at 0.7 and restarts the timer, so it
    // is still there 1.9 s later and gone after 2.5 s, past the 2.4 s of show plus fade.
    tip->showMessage(message, 2.0f, TipLabel::locationBottom);
    driver.settle();
    EXPECT_NEAR(tip->layer()->presentation().alpha, 0.7, 1e-9);
    driver.advance(1.9);
    EXPECT_EQ(tip->superview(), window.get());
    EXPECT_EQ(runs, 1);
    driver.advance(0.6);
    EXPECT_EQ(tip->superview(), nullptr);
    EXPECT_EQ(runs, 2);
    driver.advance(5);
    EXPECT_EQ(runs, 2);
}

TEST_F(TipLabelTest, GoesToTheDelegateWindowAboveModalScreens) {
    auto root = UIViewController::create();
    window->setRootViewController(root);
    auto modal = UIViewController::create();
    modal->view()->setBackgroundColor(palette::pageBackground());
    root->present(modal, false);
    driver.settle();
    auto tip = TipLabel::showToastWithMessage(tipOneLine, 1.0f, TipLabel::locationTop);
    // Even with a modal screen presented, the toast is the window's last subview and so lies above
    // it.
    EXPECT_EQ(window->subviews().back().get(), tip.get());
    // Seen on top; touches pass through it to the screen under it.
    EXPECT_EQ(driver.visibleTexts().last(), tipOneLine);

    // The delegate's window wins over the key window.
    auto other = UIWindow::create();
    other->makeKeyAndVisible();
    // With another window made key, the toast still goes to the delegate's main window.
    auto second = TipLabel::showToastWithMessage(tipOneLine, 1.0f, TipLabel::locationTop);
    EXPECT_EQ(second->window(), window.get());
    // Without a delegate window, the key window.
    appDelegate->main = nullptr;
    // With the delegate's main cleared, the toast falls back to the key window.
    auto third = TipLabel::showToastWithMessage(tipOneLine, 1.0f, TipLabel::locationTop);
    EXPECT_EQ(third->window(), other.get());
    driver.advance(1.5);
    EXPECT_EQ(third->superview(), nullptr);
    window->setRootViewController(nullptr);
}

}  // namespace
