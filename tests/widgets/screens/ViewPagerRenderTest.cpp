#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"
#include "tests/widgets/screens/ViewPagerTestKit.h"
#include "widgets/Palette.h"
#include "widgets/screens/TabView.h"

#include <QtGui/QImage>

namespace {

// `top` drawn over an opaque `under`, as the window composes it.
UIColor pagerRenderOver(const UIColor& top, const UIColor& under) {
    const double a = top.alpha();
    return UIColor::colorWithRed(top.red() * a + under.red() * (1 - a),
                                 top.green() * a + under.green() * (1 - a),
                                 top.blue() * a + under.blue() * (1 - a));
}

// Nine tenths of the pixels of a rectangle in points, at 2x.
int pagerMostOf(const CGRect& r) {
    return int(r.size.width * 2 * r.size.height * 2 * 9 / 10);
}

}  // namespace

// Three tabs a third of the width each, 40 pt high, in a navigation stack
// under its translucent bar: the strip spans window y 64 to 104.
TEST_F(PagerTest, ThreeTabsDrawTheirLinesAndTheIndicatorUnderTheSelectedTab) {
    auto pager = TestPager::create(3);
    pager->options = {{ViewPagerOption::tabHeight, 40}, {ViewPagerOption::tabWidth, 375 / 3.0}};
    show(pager);
    driver.advance(1.0);
    const QImage first = driver.screenshot();
    saveTestImage(first, "view_pager_tab0.png");

    pager->selectTabAtIndex(2);
    driver.advance(1.0);
    const QImage image = driver.screenshot();
    saveTestImage(image, "view_pager_tab2.png");

    const UIColor strip = pagerRenderOver(palette::pagerStrip(), UIColor::whiteColor());
    const UIColor indicator = pagerRenderOver(palette::pagerIndicator(), strip);
    const UIColor hairline = pagerRenderOver(palette::pagerTabBottomLine(), strip);
    using widget_pixels::count;

    // Under tab 0 before and under tab 2 after: the indicator from 10 % to
    // 90 % of the tab, in its last points.
    EXPECT_GT(count(first, CGRect(14, 101, 97, 2), indicator, 6), pagerMostOf(CGRect(14, 101, 97, 2)));
    EXPECT_EQ(count(image, CGRect(14, 101, 97, 2), indicator, 6), 0);
    const CGRect under2(250 + 12.5 + 1, 101, 100 - 2, 2);
    EXPECT_GT(count(image, under2, indicator, 6), pagerMostOf(under2));
    // ... and not beyond its ends.
    EXPECT_EQ(count(image, CGRect(251, 101, 10, 2), indicator, 6), 0);
    EXPECT_EQ(count(image, CGRect(364, 101, 10, 2), indicator, 6), 0);
    // The hairline is drawn where no indicator lies.
    EXPECT_GT(count(image, CGRect(0, 103, 10, 1), hairline, 6), pagerMostOf(CGRect(0, 103, 10, 1)));
    // The white top line of every tab (its lower half: the bar's shadow may
    // touch the upper), and the strip's colour inside a tab.
    EXPECT_GT(count(image, CGRect(0, 64.5, 375, 0.5), UIColor::whiteColor(), 3),
              pagerMostOf(CGRect(0, 64.5, 375, 0.5)));
    EXPECT_GT(count(image, CGRect(130, 70, 15, 20), strip, 4), pagerMostOf(CGRect(130, 70, 15, 20)));
    // Each tab's label is drawn in its tab.
    EXPECT_GT(widget_pixels::ink(image, CGRect(250, 70, 125, 28)), 20);
    // The third page fills the page area.
    EXPECT_GT(count(image, CGRect(20, 200, 335, 300), TestPager::pageColour(2), 6),
              pagerMostOf(CGRect(20, 200, 335, 300)));
    EXPECT_EQ(count(image, CGRect(20, 200, 335, 300), TestPager::pageColour(0), 6), 0);
}
