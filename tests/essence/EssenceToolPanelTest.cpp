/*
 * Tests the essence tool panel made by CreateEssenceToolView: its first look, the count in the
 * category title, the slide-in on show, each way of closing, the case with no root container, and
 * a rendered screenshot. Before each test the fixture registers the essence types and adds a grey
 * layout container as the window's root. showLogged builds a panel, wires every callback to append
 * to log, and shows the panel through alertView. A callback adds " gone" when the panel has no
 * superview at that moment. Tests drive taps and the virtual clock through driver and then compare
 * log.
 */
#include "essence/EssenceRegistration.h"
#include "essence/views/CreateEssenceToolView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILayoutContainerView.h"
#include "tests/essence/EssenceTestKit.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

namespace {

// The panel over a window whose root container shows a grey page.
class EssenceToolPanelTest : public EssenceScreen {
protected:
    void SetUp() override {
        EssenceScreen::SetUp();
        registerEssenceTypes();
        container = UILayoutContainerView::create(window->bounds());
        // A grey of 241/255; RendersOverTheDimmedPage expects about 241 * 0.8 in red once the 0.2
        // black cover lies over it.
        container->setBackgroundColor(UIColor::colorWithWhite(241 / 255.0));
        window->addSubview(container);
        driver.settle();
    }
    void TearDown() override {
        container.reset();
        EssenceScreen::TearDown();
    }

    // A shown panel whose every callback writes to `log`, with whether the
    // panel was still in the view tree at that moment.
    std::shared_ptr<CreateEssenceToolView> showLogged(qint64 count = 3) {
        auto panel = CreateEssenceToolView::createEssenceToolView();
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        panel->setCategoryCount(count);
        // The callbacks capture only a weak pointer, so the panel's own blocks do not keep it
        // alive, and the expiry check in EachChoiceRunsOnceAfterThePanelHasGone can pass.
        std::weak_ptr<CreateEssenceToolView> weak = panel;
        // Each label gets its own closure, which checks superview when it runs; a "category" call
        // after removal logs "category gone".
        const auto note = [this, weak](const QString& what) {
            return [this, weak, what] {
                auto p = weak.lock();
                log << QStringLiteral("%1%2").arg(what,
                                                  p && p->superview() ? QString() : QStringLiteral(" gone"));
            };
        };
        panel->categoryBlock = note(QStringLiteral("category"));
        panel->originalBlock = note(QStringLiteral("original"));
        panel->createEssenceBlock = note(QStringLiteral("create"));
        // The first callback is for showing and the second for closing; the tests see "shown"
        // logged straight away.
        panel->alertView(note(QStringLiteral("shown")), note(QStringLiteral("closing")));
        return panel;
    }

    static UIColor colorAt(const NSAttributedString& text, qsizetype i) {
        // A character with no foreground colour compares as clear.
        return text.attributesAtIndex(i).foregroundColor.value_or(UIColor::clearColor());
    }

    std::shared_ptr<UIView> container;
    QStringList log;
};

}  // namespace

TEST_F(EssenceToolPanelTest, TheResourceWakesWithItsLook) {
    auto panel = CreateEssenceToolView::createEssenceToolView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->bottomContainerView() && panel->converView() && panel->closeButton());
    for (UIButton* b : {panel->categoryButton(), panel->originalButton(), panel->createEssenceButton()}) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->layer()->cornerRadius(), 5);
        EXPECT_EQ(b->superview(), panel->bottomContainerView());
    }
    EXPECT_TRUE(panel->closeButton()->isHidden());
    struct Row {
        UIButton* button;
        const char* title;
    };
    // The category button is left out here because its title is attributed; the next test checks
    // it.
    for (const Row& row :
         {Row{panel->originalButton(), "查看原文"}, Row{panel->createEssenceButton(), "创造精华图"}}) {
        EXPECT_EQ(row.button->titleForState(UIControlState::normal), QString::fromUtf8(row.title));
        EXPECT_EQ(row.button->titleColorForState(UIControlState::normal), palette::text());
        EXPECT_EQ(row.button->titleLabel()->font().pointSize(), 16);
        EXPECT_FALSE(row.button->adjustsImageWhenHighlighted());
    }
    EXPECT_EQ(panel->converView()->backgroundColor(), UIColor::blackColor().colorWithAlphaComponent(0.2));
    EXPECT_EQ(panel->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(panel->bottomContainerView()->backgroundColor(), UIColor::clearColor());
    // Each loading makes a panel of its own.
    EXPECT_NE(CreateEssenceToolView::createEssenceToolView(), panel);
}

TEST_F(EssenceToolPanelTest, TheCountFollowsTheWordsRedAndLarger) {
    auto panel = CreateEssenceToolView::createEssenceToolView();
    ASSERT_TRUE(panel);
    for (qint64 n : {0, 7, 12}) {
        panel->setCategoryCount(n);
        EXPECT_EQ(panel->categoryCount(), n);
        const auto title = panel->categoryButton()->attributedTitleForState(UIControlState::normal);
        ASSERT_TRUE(title);
        const QString digits = QString::number(n);
        EXPECT_EQ(title->string(), QStringLiteral("关注类别 ") + digits);
        for (qsizetype i = 0; i < title->length(); ++i) {
            // The prefix "关注类别 " is five characters, four letters and a space, so the digits start
            // at index 5; for 12 they are indices 5 and 6.
            const bool number = i >= 5;
            const auto attrs = title->attributesAtIndex(i);
            ASSERT_TRUE(attrs.font) << n << " at " << i;
            EXPECT_EQ(attrs.font->pointSize(), number ? 20 : 16) << n << " at " << i;
            EXPECT_EQ(colorAt(*title, i), number ? palette::accent() : palette::text()) << n << " at " << i;
        }
    }
}

TEST_F(EssenceToolPanelTest, ShowingSlidesTheButtonsUpFromTheBottomEdge) {
    auto panel = showLogged();
    ASSERT_TRUE(panel);
    // The show callback does not wait for the slide.
    EXPECT_EQ(log, QStringList({"shown"}));
    EXPECT_EQ(panel->superview(), container.get());
    EXPECT_EQ(panel->frame(), container->bounds());
    UIView* sliding = panel->bottomContainerView();
    const CGRect resting = sliding->frame();
    // At rest the bottom container ends at the window's bottom edge and spans the full width.
    EXPECT_EQ(resting.maxY(), 667);
    EXPECT_EQ(resting.width(), 375);

    // Half way: between the bottom edge and where it rests.
    driver.advance(CreateEssenceToolView::kAnimationDuration / 2);
    const CGFloat midY = sliding->layer()->presentation().center.y;
    // Half way, the centre must lie at least 10 points from both ends: the resting centre and the
    // centre just below the edge, 667 plus half the height.
    EXPECT_GT(midY, resting.midY() + 10);
    EXPECT_LT(midY, 667 + resting.height() / 2 - 10);
    ASSERT_TRUE(driver.finishAnimations());
    EXPECT_EQ(sliding->layer()->presentation().center.y, resting.midY());
    EXPECT_TRUE(driver.isHittable(*panel->createEssenceButton()));
    EXPECT_EQ(log, QStringList({"shown"}));
}

TEST_F(EssenceToolPanelTest, EachChoiceRunsOnceAfterThePanelHasGone) {
    struct Row {
        const char* name;
        std::function<void(CreateEssenceToolView&)> act;
        QStringList expected;
    };
    // Each row gives a touch and the log expected once the slide-out has finished; only the three
    // buttons add a choice after "closing".
    const std::vector<Row> rows = {
        {"category",
         [this](CreateEssenceToolView& p) { driver.tapView(*p.categoryButton()); },
         {"closing", "category gone"}},
        {"original",
         [this](CreateEssenceToolView& p) { driver.tapView(*p.originalButton()); },
         {"closing", "original gone"}},
        {"create",
         [this](CreateEssenceToolView&) { driver.tap(QStringLiteral("创造精华图")); },
         {"closing", "create gone"}},
        // The cover closes with no choice; the close button (hidden) likewise.
        {"cover", [this](CreateEssenceToolView&) { driver.tapPoint(CGPoint(187, 150)); }, {"closing"}},
        // Between and below the buttons the page shows: the same.
        {"gap",
         [this](CreateEssenceToolView& p) {
             // The button's rect in window coordinates; the tap lands 30 points below its bottom,
             // where only page shows.
             const CGRect below =
                 p.createEssenceButton()->convertRectToView(p.createEssenceButton()->bounds(), nullptr);
             driver.tapPoint(CGPoint(60, below.maxY() + 30));
         },
         {"closing"}},
        {"close", [](CreateEssenceToolView& p) { p.closeClick(); }, {"closing"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        auto panel = showLogged();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(driver.finishAnimations());
        // Cleared again after the show and the slide, so only what the touch causes is compared.
        log.clear();
        std::weak_ptr<CreateEssenceToolView> weak = panel;
        row.act(*panel);
        // The closing callback runs as the slide starts; the choice waits.
        EXPECT_EQ(log, QStringList({"closing"}));
        EXPECT_EQ(panel->superview(), container.get());
        // A second touch while it slides out changes nothing.
        panel->categoryButtonClick();
        panel->dismiss();
        // The test's strong reference goes here, so weak.expired afterwards shows whether anything
        // else still holds the panel.
        panel.reset();
        // Going 0.05 past the duration makes sure the slide-out's completion has run.
        driver.advance(CreateEssenceToolView::kAnimationDuration + 0.05);
        EXPECT_EQ(log, row.expected);
        EXPECT_TRUE(weak.expired()) << "nothing keeps a closed panel";
    }
}

TEST_F(EssenceToolPanelTest, WithoutARootContainerOnlyTheShowCallbackRuns) {
    // With the container removed the window has no root container, so the panel gets no superview.
    container->removeFromSuperview();
    auto panel = showLogged();
    ASSERT_TRUE(panel);
    // Never in the view tree, yet told it was shown.
    EXPECT_EQ(log, QStringList({"shown gone"}));
    EXPECT_EQ(panel->superview(), nullptr);
    // The dismiss callback was kept all the same.
    panel->dismiss();
    // One second covers any slide the dismiss might start.
    driver.advance(1);
    EXPECT_EQ(log, QStringList({"shown gone", "closing gone"}));
}

TEST_F(EssenceToolPanelTest, RendersOverTheDimmedPage) {
    auto panel = showLogged(0);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(driver.finishAnimations());
    const QImage shot = driver.screenshot();
    driver.saveScreenshot(testOutputPath(QStringLiteral("essence-tool-panel/shown.png")));
    // The screenshot is in device pixels, so point coordinates are scaled by this ratio.
    const qreal s = shot.devicePixelRatio();
    const auto at = [&](CGPoint p) { return shot.pixelColor(int(p.x * s), int(p.y * s)); };
    // The page shows through the cover, darkened by a fifth.
    const QColor dimmed = at(CGPoint(187, 100));
    // 241 * 0.8 = 192.8, allowing 3 levels either way.
    EXPECT_NEAR(dimmed.red(), 241 * 0.8, 3);
    // The buttons are white bars over it.
    for (UIButton* b : {panel->categoryButton(), panel->originalButton(), panel->createEssenceButton()}) {
        const CGRect f = b->convertRectToView(b->bounds(), nullptr);
        EXPECT_EQ(at(CGPoint(f.minX() + 8, f.midY())), QColor(Qt::white));
    }
    // The red count on the category button.
    const CGRect f = panel->categoryButton()->convertRectToView(panel->categoryButton()->bounds(), nullptr);
    int red = 0;
    // Counts strongly red pixels inside the category button; with a count of 0, these come from
    // the single red digit.
    for (int y = int(f.minY() * s); y < int(f.maxY() * s); ++y)
        for (int x = int(f.minX() * s); x < int(f.maxX() * s); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 140 && c.blue() < 140) ++red;
        }
    EXPECT_GT(red, 20);
}
