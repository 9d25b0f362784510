#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"

#include <QtGui/QImage>

using Pullwick = UIScrollViewPullwick;

namespace {

// The grey level of a window point in a screenshot (min of the channels).
int listRenderLevelAt(const QImage& image, CGFloat x, CGFloat y) {
    const double s = image.devicePixelRatio();
    const QColor c = image.pixelColor(int(x * s), int(y * s));
    return std::min({c.red(), c.green(), c.blue()});
}

// The window y of a row's separator (its cell's last line).
CGFloat listRenderSeparatorY(UITableView& table, qint64 row) {
    // Row rectangles are in content coordinates, which are the table's bounds.
    const CGRect r = table.convertRectToView(table.rectForRowAtIndexPath(IndexPath(0, row)), nullptr);
    return r.origin.y + r.size.height - 0.25;
}

QStringList listRenderRows(int count) {
    QStringList rows;
    for (int i = 1; i <= count; ++i) rows << QStringLiteral("新闻 %1").arg(i);
    return rows;
}

}  // namespace

TEST_F(ListScreenTest, RenderTwentyRowsWithFullWidthSeparators) {
    auto list = TestNewsList::create(false, false);
    list->online = false;
    list->rows = listRenderRows(20);
    show(list);
    auto table = list->tableView();
    table->reloadData();
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "list-base-twenty-rows.png");

    EXPECT_TRUE(driver.findView(QStringLiteral("新闻 1")));
    // Separators run from the left edge to the right edge.
    const CGFloat y = listRenderSeparatorY(*table, 2);
    for (CGFloat x : {1.0, 187.0, 373.0}) EXPECT_EQ(listRenderLevelAt(shot, x, y), 204) << "x " << x;
    // A row itself is white.
    EXPECT_EQ(listRenderLevelAt(shot, 300, y - 20), 255);
}

TEST_F(ListScreenTest, RenderHeaderPulledFarEnoughToRelease) {
    auto list = TestNewsList::create();
    list->online = false;
    list->localRows = listRenderRows(20);
    show(list);
    driver.advance(2);
    auto table = list->tableView();
    press(150, 260);
    auto header = Pullwick::header(*table);
    ASSERT_EQ(header->state(), PullwickState::pulling);
    EXPECT_TRUE(driver.findView(QStringLiteral("松开马上刷新了")));
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "list-base-header-pulling.png");
    // Above the rows the table's grey shows behind the header.
    const CGRect inWindow = header->convertRectToView(header->bounds(), nullptr);
    EXPECT_GT(inWindow.origin.y + inWindow.size.height, 64);
    lift();
    EXPECT_EQ(list->log.count(QStringLiteral("pull 1")), 2);
}

TEST_F(ListScreenTest, RenderShortListOverTheGrey) {
    auto list = TestNewsList::create(false, false);
    list->online = false;
    list->rows = listRenderRows(3);
    show(list);
    list->tableView()->reloadData();
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "list-base-short-list.png");
    auto table = list->tableView();
    const CGFloat below = listRenderSeparatorY(*table, 2) + 20;
    // No filler separators under the last row: plain 241 grey down to the bottom.
    for (CGFloat y = below; y < 660; y += 11) EXPECT_EQ(listRenderLevelAt(shot, 200, y), 241) << "y " << y;
}

TEST_F(ListScreenTest, RenderFooterOnTheLastPage) {
    auto list = show(TestNewsList::create());
    auto table = list->tableView();
    ASSERT_TRUE(waitForReplies(*list, 1));
    for (int page = 2; page <= 3; ++page) {
        pullUp(*table);
        ASSERT_TRUE(waitForReplies(*list, page));
        driver.advance(1);
    }
    pullUp(*table);
    driver.advance(1);
    ASSERT_EQ(footerTexts(*table), noMoreFooterTexts());
    // Held up past the end, the footer shows its text.
    table->setContentOffset(table->maxContentOffset());
    driver.settle();
    press(500, -250);
    EXPECT_TRUE(driver.findView(QStringLiteral("没有更多数据了")));
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "list-base-last-page-footer.png");
    auto footer = Pullwick::footer(*table);
    const CGRect inWindow = footer->convertRectToView(footer->bounds(), nullptr);
    EXPECT_LT(inWindow.origin.y, 667);
    lift();
    EXPECT_EQ(list->log.count(QStringLiteral("push 5")), 1)
        << "released past the edge: one more refused pull-up";
}
