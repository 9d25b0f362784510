/*
 * Tests the earlier-feed top-line list screen: sample row layout, measuring each record once,
 * emptying the strip of a reused row, opening the news screen on tap only when one is registered,
 * and rendered colors. The fixture registers the feed types and makes the navigation bar opaque
 * before each test. CountingTopLineCell is placed in the controller's off-screen cell cache under
 * the measuring key before the screen is shown, so every measurement passes through it.
 * TopLineNewsDouble is registered under the news-detail type name to show which screen a tap
 * pushes and whether the list configured it.
 */
#include "feed/FeedRegistration.h"
#include "feed/earlier/TopLineModel.h"
#include "feed/earlier/TopLineViewController.h"
#include "feed/earlier/cells/TopLineCell.h"
#include "platform/foundation/IndexPath.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/NewsDetailScreen.h"
#include "tests/shell/ScreenBaseTestSupport.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

namespace {

// Counts what the list gives its measuring row.
class CountingTopLineCell : public TopLineCell {
public:
    // The constructor is private, so every instance comes from make(), which runs build() on the
    // new cell before returning it.
    static std::shared_ptr<CountingTopLineCell> make() {
        auto cell = std::shared_ptr<CountingTopLineCell>(new CountingTopLineCell());
        cell->build();
        return cell;
    }
    // Each call adds one measurement, then defers to the base so layout and the record's
    // cellHeight still get set; the second test compares this count with the records whose
    // cellHeight ended up above zero.
    void setTopModel(const std::shared_ptr<TopLineModel>& model) override {
        ++measured;
        TopLineCell::setTopModel(model);
    }
    int measured = 0;

private:
    CountingTopLineCell() : TopLineCell(UITableViewCellStyle::defaultStyle, identifier()) {}
};

// Each of the three setters bumps configured, so a count of zero after a tap means the list pushed
// the screen without giving it any news item, link or title.
class TopLineNewsDouble : public UIViewController, public NewsDetailScreen {
public:
    static std::shared_ptr<TopLineNewsDouble> create() {
        return std::shared_ptr<TopLineNewsDouble>(new TopLineNewsDouble());
    }
    void setParam(const std::shared_ptr<NewsDetailParam>&) override { ++configured; }
    void setWebLink(const QString&) override { ++configured; }
    void setNewsTitle(const QString&) override { ++configured; }
    int configured = 0;
};

class TopLineListTest : public ScreenBaseTest {
protected:
    void SetUp() override {
        ScreenBaseTest::SetUp();
        registerFeedTypes();
        // An opaque bar, as the app's screens have it: the list starts below it.
        nav->navigationBar()->setTranslucent(false);
    }
    // Calls the controller's data-source method directly for section 0, so rows far off screen can
    // be checked as well; the result is null if the cell is not a TopLineCell.
    std::shared_ptr<TopLineCell> rowAt(TopLineViewController& screen, qint64 row) {
        return std::dynamic_pointer_cast<TopLineCell>(
            screen.cellForRowAtIndexPath(*screen.tableView(), IndexPath::forRow(row, 0)));
    }
};

}  // namespace

// W is the 375-point width the test expects the list to fill. Even rows get 2 slots and odd rows
// 7; the widths follow from 80-point slots with 5-point gaps: 2×80+5 = 165 and 7×80+6×5 = 590.
TEST_F(TopLineListTest, SampleRowsAreLaidOutAtTheRightEdge) {
    auto screen = show(TopLineViewController::create());
    ASSERT_EQ(screen->topQuestions().size(), 300);
    const CGFloat W = 375;
    const struct {
        qint64 row;
        int slotCount;
        CGFloat contentWidth;
    } cases[] = {{0, 2, 165}, {1, 7, 590}, {2, 2, 165}, {299, 7, 590}};
    for (const auto& c : cases) {
        auto cell = rowAt(*screen, c.row);
        ASSERT_TRUE(cell) << c.row;
        EXPECT_EQ(cell->questionLabel()->text(),
                  QString::number(c.row) + TopLineViewController::sampleSentence().repeated(5));
        EXPECT_EQ(cell->countLabel()->text(), QString::number(c.row));
        UIScrollView& strip = *cell->imageContainerView();
        EXPECT_EQ(int(strip.subviews().size()), c.slotCount) << c.row;
        EXPECT_EQ(strip.contentSize(), CGSize(c.contentWidth, 80)) << c.row;
        // The count ends 5 from the screen's edge, the icon 5 left of it, the
        // strip 5 left of the icon (its width is the icon's left - 15).
        const CGRect count = cell->countLabel()->frame();
        const CGRect icon = cell->iconImageView()->frame();
        EXPECT_NEAR(count.maxX(), W - 5, 0.01) << c.row;
        EXPECT_NEAR(icon.maxX(), count.minX() - 5, 0.01) << c.row;
        EXPECT_NEAR(strip.frame().maxX(), icon.minX() - 5, 0.01) << c.row;
        EXPECT_NEAR(strip.frame().width(), icon.minX() - 15, 0.01) << c.row;
        EXPECT_NEAR(icon.midY(), count.midY(), 0.01) << c.row;
        EXPECT_NEAR(icon.maxY(), strip.frame().maxY(), 0.01) << c.row;
        // A row's height is 95 points plus the question label's height, and the record keeps that
        // same value in cellHeight.
        EXPECT_NEAR(cell->cellHeight(), 95 + cell->questionLabel()->frame().height(), 0.01) << c.row;
        EXPECT_NEAR(screen->topQuestions()[c.row]->cellHeight, cell->cellHeight(), 0.01) << c.row;
    }
}

// The counting cell must be in the cache before show(), so the first layout already measures
// through it.
TEST_F(TopLineListTest, EachRecordIsMeasuredOnceAndAReusedRowEmptiesItsStrip) {
    auto screen = TopLineViewController::create();
    auto counting = CountingTopLineCell::make();
    screen->cacheOffScreenCell().insert(TopLineViewController::measuringCellKey(), counting);
    show(screen);
    UITableView& table = *screen->tableView();
    ASSERT_GT(counting->measured, 0);
    // Scrolling to 3000 and then 9000 brings further rows into view, each measured as it first
    // appears.
    for (CGFloat y : {3000.0, 9000.0}) {
        table.setContentOffset(CGPoint(0, y));
        driver.settle();
    }
    // Going back to the top must not raise the count, because the records already hold their
    // heights; the count then equals the records with a cellHeight above zero, one measurement per
    // record.
    const int afterScrolling = counting->measured;
    table.setContentOffset(table.minContentOffset());
    driver.settle();
    EXPECT_EQ(counting->measured, afterScrolling);  // back at the top: nothing measured again
    int measuredRecords = 0;
    for (const auto& record : screen->topQuestions()) measuredRecords += record->cellHeight > 0;
    EXPECT_EQ(counting->measured, measuredRecords);

    // A row reused for a record without entries keeps none of the last slots.
    auto cell = TopLineCell::create();
    // Record 1 is an odd row, so the cell first gets 7 slots before being handed a record with
    // only a question.
    cell->setTopModel(screen->topQuestions()[1]);
    auto bare = std::make_shared<TopLineModel>();
    bare->question = QStringLiteral("没有图片");
    cell->setTopModel(bare);
    EXPECT_TRUE(cell->imageContainerView()->subviews().empty());
    EXPECT_EQ(cell->imageContainerView()->contentSize(), CGSize(0, 0));
    // With no slots the height still comes out as 95 plus the label's height.
    EXPECT_NEAR(bare->cellHeight, 95 + cell->questionLabel()->frame().height(), 0.01);
}

// Whether the news type is already registered depends on what ran before, so the unregistered
// case, where a tap leaves the list on top, is checked only when it holds.
TEST_F(TopLineListTest, ATapOpensTheNewsPageOnlyWhenOneIsRegistered) {
    auto screen = show(TopLineViewController::create());
    auto cells = screen->tableView()->visibleCells();
    ASSERT_FALSE(cells.empty());
    if (!TypeRegistry::contains(QStringLiteral("NewsDetailViewController"))) {
        driver.tapView(*cells.front());
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), screen);
    }
    // Once the double is registered the same tap pushes it, and configured stays 0 because the
    // list sets nothing on it.
    registerType<TopLineNewsDouble, UIViewController>("NewsDetailViewController", "UIViewController");
    driver.tapView(*cells.front());
    driver.advance(1);
    auto opened = std::dynamic_pointer_cast<TopLineNewsDouble>(nav->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->configured, 0);  // plain, without a news item
}

// The screenshot is saved to the test output before the pixel checks.
TEST_F(TopLineListTest, RendersRedStripsGreenSlotsRoundIconsAndCounts) {
    auto screen = show(TopLineViewController::create());
    const QImage image = driver.screenshot();
    saveTestImage(image, QStringLiteral("top-line-list.png"));
    auto cell = std::dynamic_pointer_cast<TopLineCell>(screen->tableView()->visibleCells().front());
    ASSERT_TRUE(cell);
    const qreal s = image.devicePixelRatio();
    // Converts a point in a view to window coordinates, then scales by the image's device pixel
    // ratio to pick the pixel.
    auto at = [&](const UIView& view, CGPoint p) {
        const CGPoint w = view.convertPointToView(p, nullptr);
        return image.pixelColor(int(w.x * s), int(w.y * s));
    };
    UIScrollView& strip = *cell->imageContainerView();
    EXPECT_EQ(at(strip, CGPoint(40, 40)), QColor(Qt::green));                          // a slot
    // 82.5 falls in the 5-point gap between the first slot (0 to 80) and the second (85 to 165).
    EXPECT_EQ(at(strip, CGPoint(82.5, 40)), QColor(Qt::white));                        // between two slots
    EXPECT_EQ(at(strip, CGPoint(strip.bounds().width() - 0.5, 40)), QColor(Qt::red));  // the border
    UIImageView& icon = *cell->iconImageView();
    EXPECT_NE(at(icon, CGPoint(15, 15)), QColor(Qt::white));  // the disc
    // The corner point (1, 1) lies outside the inscribed circle of the icon, while (15, 15) lies
    // on its disc.
    EXPECT_EQ(at(icon, CGPoint(1, 1)), QColor(Qt::white));    // outside its circle
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("1")));
}
