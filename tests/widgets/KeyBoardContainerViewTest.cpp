/*
 * Tests a panel that holds a paging horizontal scroll area filled with input pages from a data
 * source, above a 20-pt strip carrying a page control. `KeyboardPages` serves as the data source,
 * hands out pages by index and counts how often it is asked for the page count. The fixture puts a
 * 375×224 panel at y 100 in the window and prepares two coloured 375×194 pages. The tests check
 * the geometry, side-by-side page placement, reloads, index lookups and swiping, using
 * screenshots.
 */
#include "widgets/KeyBoardContainerView.h"

#include "tests/widgets/WidgetTestKit.h"
#include "widgets/CustomPageControl.h"
#include "widgets/NotFound.h"
#include "widgets/Palette.h"

using namespace widget_pixels;

namespace {

class KeyboardPages : public KeyBoardContainerViewDataSource {
public:
    DelegateAnswer<qint64> numberOfInputViewCountForKeyBoardContainerView(KeyBoardContainerView&) override {
        // The counter lets a test prove that the panel asks for the count on each read instead of
        // caching it.
        ++countAsked;
        return qint64(views.size());
    }
    DelegateAnswer<std::shared_ptr<UIView>> inputViewAtIndex(KeyBoardContainerView&, qint64 index) override {
        // An out-of-range index returns an empty pointer, which is why `viewAtIndex(7)` is
        // expected to be null.
        if (index < 0 || index >= qint64(views.size())) return std::shared_ptr<UIView>();
        return views[std::size_t(index)];
    }
    std::vector<std::shared_ptr<UIView>> views;
    int countAsked = 0;
};

std::shared_ptr<UIView> keyboardPageView(QColor colour) {
    auto view = UIView::create(CGRect(0, 0, 375, 194));
    view->setBackgroundColor(UIColor(colour));
    return view;
}

class KeyBoardContainerViewTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        pages->views = {keyboardPageView(QColor(250, 220, 200)), keyboardPageView(QColor(200, 230, 250))};
        // The panel height of 224 is split into a 10-pt top margin, the 194-pt page area and the
        // 20-pt strip.
        panel = KeyBoardContainerView::create(CGRect(0, 100, 375, 224));
        panel->setBackgroundColor(palette::pageBackground());
        window->addSubview(panel);
    }
    std::shared_ptr<KeyboardPages> pages = std::make_shared<KeyboardPages>();
    std::shared_ptr<KeyBoardContainerView> panel;
};

TEST_F(KeyBoardContainerViewTest, LaysOutThePagingAreaAndTheStrip) {
    const UIScrollView* area = panel->containerView();
    // The area spans y 10 to 204, and the strip starts at 204 and ends at 224, the panel's height.
    // A content width of 750, two pages, is expected before any source is set.
    EXPECT_EQ(area->frame(), CGRect(0, 10, 375, 194));
    EXPECT_EQ(area->contentSize(), CGSize(750, 194));
    EXPECT_TRUE(area->isPagingEnabled());
    EXPECT_FALSE(area->bounces());
    EXPECT_FALSE(area->showsHorizontalScrollIndicator());
    EXPECT_FALSE(area->showsVerticalScrollIndicator());
    EXPECT_EQ(panel->bottomView()->frame(), CGRect(0, 204, 375, 20));
    const CustomPageControl* dots = panel->pageControl();
    // The dots sit 0.5 pt down inside the strip, below the half-point hairline that the swipe test
    // measures.
    EXPECT_EQ(dots->frame(), CGRect(0, 0.5, 375, 20));
    EXPECT_EQ(dots->style(), CustomPageControl::plainStyle);
    EXPECT_EQ(dots->pageIndicatorTintColor(), UIColor::whiteColor());
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), palette::accent());

    // The `keyboard()` factory gives a zero frame and no pages. The area's height must not go
    // negative, even though its 10 + 20 pt of margins exceed the height of 0.
    auto empty = KeyBoardContainerView::keyboard();
    EXPECT_EQ(empty->frame(), CGRect());
    EXPECT_EQ(empty->numberOfInputViewCount(), 0);
    EXPECT_GE(empty->containerView()->frame().size.height, 0);
}

TEST_F(KeyBoardContainerViewTest, ASourcePlacesEveryPageSideBySide) {
    panel->setDataSource(pages);
    const UIScrollView* area = panel->containerView();
    ASSERT_EQ(area->subviews().size(), 2u);
    EXPECT_EQ(pages->views[0]->frame().origin.x, 0);
    EXPECT_EQ(pages->views[1]->frame().origin.x, 375);
    // Once the source is set, the content width is 2 × 375 from the count, and its height is
    // expected to be 0.
    EXPECT_EQ(area->contentSize(), CGSize(750, 0));
    EXPECT_EQ(panel->pageControl()->numberOfPages(), 2);

    // The count is asked on every read.
    const int asked = pages->countAsked;
    pages->views.push_back(keyboardPageView(Qt::gray));
    EXPECT_EQ(panel->numberOfInputViewCount(), 3);
    EXPECT_EQ(pages->countAsked, asked + 1);
    panel->reloadAllView();
    EXPECT_EQ(area->subviews().size(), 3u);
    // The third page lands at 2 × 375 = 750.
    EXPECT_EQ(pages->views[2]->frame().origin.x, 750);

    struct Case {
        const UIView* view;
        qint64 index;
    } cases[] = {{pages->views[0].get(), 0},
                 {pages->views[2].get(), 2},
                 {panel->bottomView(), NSNotFound},
                 {nullptr, NSNotFound}};
    // Both a view that is not a page (the strip) and null give `NSNotFound`.
    for (const Case& c : cases) EXPECT_EQ(panel->indexOfView(c.view), c.index);
    EXPECT_EQ(panel->viewAtIndex(1), pages->views[1]);
    EXPECT_EQ(panel->viewAtIndex(7), nullptr);
}

TEST_F(KeyBoardContainerViewTest, ReloadingOnePagePutsTheNewViewOverTheOld) {
    panel->setDataSource(pages);
    panel->reloadViewAtIndex(1);  // the same view: put back, nothing added
    EXPECT_EQ(panel->containerView()->subviews().size(), 2u);
    auto old = pages->views[1];
    pages->views[1] = keyboardPageView(Qt::yellow);
    // A new view at index 1 is added on top at x 375, while the old view stays attached. Only
    // `reloadAllView` removes it, leaving 2 subviews and the old view with no superview.
    panel->reloadViewAtIndex(1);
    const auto& subviews = panel->containerView()->subviews();
    ASSERT_EQ(subviews.size(), 3u);
    EXPECT_EQ(subviews.back(), pages->views[1]);
    EXPECT_EQ(pages->views[1]->frame().origin.x, 375);
    EXPECT_EQ(old->superview(), panel->containerView());
    panel->reloadAllView();
    EXPECT_EQ(panel->containerView()->subviews().size(), 2u);
    EXPECT_EQ(old->superview(), nullptr);
}

TEST_F(KeyBoardContainerViewTest, SwipingPagesMovesTheDotAndDraws) {
    panel->setDataSource(pages);
    const QImage first = shoot(QStringLiteral("keyboard_panel_page1.png"));
    // The panel is at y 100 and its area starts 10 pt lower, so the point (100, 150) falls on the
    // first page.
    EXPECT_TRUE(near(at(first, CGPoint(100, 150)), QColor(250, 220, 200), 6));
    // The hairline over the strip, in grey 230.
    EXPECT_GT(count(first, CGRect(0, 304, 375, 0.5), palette::pictureGround(), 0), 600);
    // The hairline is at window y 304 (100 + 204). Two points lower, no pixel may come within 4 of
    // its colour.
    EXPECT_EQ(count(first, CGRect(0, 306, 375, 0.5), palette::pictureGround(), 4), 0);

    // A 240-pt right-to-left swipe, then one second for paging to settle, must leave the offset at
    // one page width (375) and select dot 1.
    driver.swipe(CGPoint(300, 200), CGPoint(60, 200));
    driver.advance(1.0);
    EXPECT_EQ(panel->containerView()->contentOffset().x, 375);
    EXPECT_EQ(panel->pageControl()->currentPage(), 1);
    const QImage second = shoot(QStringLiteral("keyboard_panel_page2.png"));
    EXPECT_TRUE(near(at(second, CGPoint(100, 150)), QColor(200, 230, 250), 6));
    const auto& dots = panel->pageControl()->subviews();
    ASSERT_EQ(dots.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Each dot's point (3.5, 3.5) is converted to window coordinates. It must be exactly the
        // accent colour for the current page and exactly white for the other.
        const CGPoint c = dots[i]->convertPointToView(CGPoint(3.5, 3.5), nullptr);
        EXPECT_TRUE(near(at(second, c), i == 1 ? palette::accent().toQColor() : QColor(Qt::white), 0)) << i;
    }
}

}  // namespace
