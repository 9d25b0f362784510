/*
 * Checks the recommendation block cell: how its items stack under a heading and set the row's
 * height, how it replaces its items, which taps report an index and mark an item read, and how
 * read and unread items draw. threeRecommondItems gives a titled item, an untitled one, and one
 * whose text wraps over several lines. showBlock lays the cell out at width 375 first so the
 * content can measure itself, then sets the final frame at y 60 with the height from rowHeight,
 * and only then adds it to the window. Read state goes through HomeCacheTool, which one test fills
 * in before building the cell and another reads after tapping.
 */
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "question/RecommondViewModel.h"
#include "question/cells/RecommondViewCell.h"
#include "question/views/RecommondViewContentView.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

namespace {

using RecommondList = QList<std::shared_ptr<RecommondViewModel>>;

RecommondList threeRecommondItems() {
    return {RecommondViewModel::create("q1", "路飞为什么总是饿?", "他说吃肉才有力气当海贼王。"),
            RecommondViewModel::create("q2", "", "没有标题的一条,正文紧贴分隔线。"),
            RecommondViewModel::create(
                "q3", "鸣人的梦想",
                "成为火影,被村子里的所有人认可。为了这个梦想他修炼了很多年,吃了很多苦,也交到了一生的朋友,"
                "最后终于站在了所有人的面前。")};
}

class RecommondViewCellTest : public WidgetScreen {
protected:
    // A cell as a host shows it: at the row's width, placed in the window.
    std::shared_ptr<RecommondViewCell> showBlock(const RecommondList& items, const QString& heading = {}) {
        // Built with the default style and a test reuse identifier.
        auto cell = RecommondViewCell::create(UITableViewCellStyle::defaultStyle, "RecommondTest");
        // The 10-point height is temporary and only supplies the 375 width that rowHeight reads
        // from bounds.
        cell->setFrame(CGRect(0, 0, 375, 10));
        cell->tipLabel()->setText(heading);
        cell->setRecommend(items);
        const CGFloat height = rowHeight(*cell);
        cell->setFrame(CGRect(0, 60, 375, height));
        window->addSubview(cell);
        driver.settle();
        return cell;
    }
    static CGFloat rowHeight(RecommondViewCell& cell) {
        // Adds 20 to the content's fitting height: 10 above the card and 10 below it, as the first
        // test's arithmetic shows.
        return cell.contentView()->fittingSizeAtWidth(cell.bounds().size.width).height + 20;
    }
    TestSandbox sandbox;
};

}  // namespace

// The items stack with no gap: each one's minY is the sum of the heights above it. Each is 335
// wide, which is the 375 row less 10 on each side for the card (355) and 10 more on each side
// inside it.
TEST_F(RecommondViewCellTest, ItemsStackUnderTheHeadingAndTheRowFitsThem) {
    auto cell = showBlock(threeRecommondItems(), "相关话题");
    auto items = cell->itemViews();
    ASSERT_EQ(items.size(), 3u);
    CGFloat sum = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->index(), qint64(i));
        EXPECT_EQ(items[i]->frame().minY(), sum) << i;
        EXPECT_EQ(items[i]->frame().size.width, 375 - 40);
        sum += items[i]->frame().size.height;
    }
    // The third item's text wraps to several lines.
    EXPECT_GT(items[2]->detailLabel()->frame().size.height, 40);
    EXPECT_EQ(cell->containerView()->frame().size.height, sum);
    // Card 10 down; line 2, heading 20, then the items; the row adds 10 below.
    EXPECT_EQ(cell->contentView()->frame(), CGRect(10, 10, 355, 2 + 20 + sum));
    EXPECT_EQ(rowHeight(*cell), 10 + 2 + 20 + sum + 10);
    // Title 5 under the line; an empty title takes no height.
    EXPECT_EQ(items[0]->tilteLabel()->frame(), CGRect(0, 5.5, 335, 20));
    EXPECT_EQ(items[0]->detailLabel()->frame().minY(), 30.5);
    EXPECT_EQ(items[1]->tilteLabel()->frame().size.height, 0);
    EXPECT_EQ(items[1]->detailLabel()->frame().minY(), 5.5);
    for (const auto& item : items) {
        // Each item ends 10 below its detail, and the detail wraps at the item's full width.
        EXPECT_EQ(item->detailLabel()->frame().maxY() + 10, item->bounds().size.height);
        EXPECT_EQ(item->detailLabel()->preferredMaxLayoutWidth(), item->bounds().size.width);
    }
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
}

TEST_F(RecommondViewCellTest, EmptyArrayAndReplacedItems) {
    // A freshly created cell has no item views; an empty list leaves only the 2-point line and the
    // 20-point heading, 22 in all.
    auto cell = RecommondViewCell::create();
    EXPECT_EQ(cell->containerView()->subviews().size(), 0u);
    cell->setRecommend({});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->contentView()->fittingSizeAtWidth(375).height, 2 + 20);

    cell->setRecommend(threeRecommondItems());
    ASSERT_EQ(cell->itemViews().size(), 3u);
    // Replacing three items with two leaves exactly two subviews, so the old views are removed,
    // and the indices start again from 0.
    cell->setRecommend({RecommondViewModel::create("n1", "新的一条", "正文"),
                        RecommondViewModel::create("n2", "再一条", "正文")});
    auto items = cell->itemViews();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(cell->containerView()->subviews().size(), 2u);
    EXPECT_EQ(items[0]->index(), 0);
    EXPECT_EQ(items[1]->index(), 1);
    EXPECT_EQ(items[1]->tilteLabel()->text(), "再一条");
}

TEST_F(RecommondViewCellTest, TapsMarkReadAndReportTheIndexOnlyOnItems) {
    RecommondList list = threeRecommondItems();
    // An item with an empty id still reports its index when tapped but is never stored as read, so
    // readIds holds only "q1".
    list[1]->contentId = "";
    auto cell = showBlock(list, "相关话题");
    QList<qint64> reported;
    cell->selectedBlock = [&](qint64 index) { reported << index; };
    auto items = cell->itemViews();

    driver.tapView(*items[0]);
    driver.tapView(*items[1]);
    EXPECT_EQ(reported, QList<qint64>({0, 1}));
    EXPECT_TRUE(HomeCacheTool::isReadWithId("q1"));
    EXPECT_FALSE(HomeCacheTool::isReadWithId(""));
    EXPECT_EQ(HomeCacheTool::readIds(), QStringList({"q1"}));
    // The cell leaves recolouring to the host's reload.
    EXPECT_EQ(items[0]->tilteLabel()->textColor(), palette::text());

    // Heading, top line and the card's margins call nothing; the row is never selected.
    reported.clear();
    driver.tapView(*cell->tipLabel());
    // y 1 lies inside the 2-point top line, and (5, 40) lies in the cell's 10-point left margin
    // outside the card.
    driver.tapPoint(cell->topLineView()->convertPointToView(CGPoint(100, 1), nullptr));
    driver.tapPoint(cell->convertPointToView(CGPoint(5, 40), nullptr));
    EXPECT_TRUE(reported.isEmpty());
    // Hit-testing the heading's centre returns nullptr, so neither the heading nor the row behind
    // it takes the touch there.
    EXPECT_EQ(cell->hitTest(cell->convertPointFromView(driver.centerOf(*cell->tipLabel()), nullptr), nullptr),
              nullptr);
}

TEST_F(RecommondViewCellTest, RendersReadUntitledAndLongItems) {
    // Marking "q1" read before the block is built makes the first item pale as soon as its items
    // are set.
    HomeCacheTool::setReadWithId("q1");
    auto cell = showBlock(threeRecommondItems(), "相关话题");
    auto items = cell->itemViews();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->tilteLabel()->textColor(), palette::paleText());
    EXPECT_EQ(items[0]->detailLabel()->textColor(), palette::paleText());
    EXPECT_EQ(items[2]->detailLabel()->textColor(), palette::text());
    const QImage image = shoot("question/recommend_block.png");

    auto windowRect = [](UIView& v) { return v.convertRectToView(v.bounds(), nullptr); };
    // The red line and heading.
    EXPECT_GT(widget_pixels::count(image, windowRect(*cell->topLineView()), palette::accent(), 0), 300);
    EXPECT_GT(widget_pixels::count(image, windowRect(*cell->tipLabel()), palette::accent(), 40), 20);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, windowRect(*cell->tipLabel())), 0);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(widget_pixels::count(image, windowRect(*cell->tipLabel()), palette::selectionRed(), 6) +
                  widget_pixels::count(image, windowRect(*cell->tipLabel()), palette::badgeRed(), 6),
              0);
    // Read text is light grey, unread dark.
    EXPECT_EQ(widget_pixels::ink(image, windowRect(*items[0]->detailLabel()), 120), 0);
    EXPECT_GT(widget_pixels::ink(image, windowRect(*items[0]->detailLabel()), 200), 20);
    EXPECT_GT(widget_pixels::ink(image, windowRect(*items[2]->detailLabel()), 120), 100);
    // Every line of the long text lies inside the white card.
    const CGRect card = windowRect(*cell->contentView());
    EXPECT_LE(windowRect(*items[2]->detailLabel()).maxY(), card.maxY());
    // Four points in from the card's left edge and three up from its bottom the pixel is white, so
    // the card's background reaches below the last line.
    EXPECT_EQ(widget_pixels::at(image, CGPoint(card.minX() + 4, card.maxY() - 3)), QColor(Qt::white));
}
