#include "widgets/LoadFailedLine.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/LoadFailedNotice.h"

#include <gtest/gtest.h>

namespace {

class LineRows : public UITableViewDataSource {
public:
    qint64 rows = 0;
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return rows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const IndexPath&) override {
        return UITableViewCell::create(UITableViewCellStyle::defaultStyle, QStringLiteral("Row"));
    }
};

class LineItems : public UICollectionViewDataSource {
public:
    qint64 items = 0;
    qint64 numberOfItemsInSection(UICollectionView&, qint64) override { return items; }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView&,
                                                                 const IndexPath&) override {
        return UICollectionViewCell::create();
    }
};

// The lines standing on `list`.
QList<UIView*> linesOn(const UIView& list) {
    QList<UIView*> lines;
    for (const auto& view : list.subviews())
        for (const auto& inner : view->subviews())
            if (auto* label = dynamic_cast<UILabel*>(inner.get()))
                if (label->text() == LoadFailedNotice::text()) lines << view.get();
    return lines;
}

class LoadFailedLineTest : public WidgetScreen {};

}  // namespace

// A table has nothing to show when it has no row and no header of its own:
// the 1-pt spacer a list may set is none, and the line stands under it.
TEST_F(LoadFailedLineTest, ATableWithNoRowAndNoHeaderOfItsOwnShowsTheLine) {
    const struct {
        const char* name;
        qint64 rows;
        CGFloat header;  // 0: none
        bool shown;
        CGFloat top;
    } cases[] = {
        {"no row, no header", 0, 0, true, 0},       {"no row, the 1-pt spacer", 0, 1, true, 1},
        {"no row, a header line", 0, 25, false, 0}, {"a row", 1, 0, false, 0},
        {"a row under the spacer", 3, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = std::make_shared<LineRows>();
        rows->rows = c.rows;
        auto table = UITableView::create(CGRect(0, 64, 375, 554));
        table->setDataSource(rows);
        if (c.header > 0) table->setTableHeaderView(UIView::create(CGRect(0, 0, 375, c.header)));
        window->addSubview(table);
        table->reloadData();
        driver.settle();

        LoadFailedLine line;
        line.showIfEmpty(*table);
        EXPECT_EQ(line.isShown(), c.shown);
        const auto lines = linesOn(*table);
        EXPECT_EQ(lines.size(), c.shown ? 1 : 0);
        EXPECT_EQ(driver.visibleTexts().contains(LoadFailedNotice::text()), c.shown);
        if (c.shown && !lines.isEmpty()) {
            EXPECT_EQ(lines.first()->frame(), CGRect(0, c.top, 375, 80));
            shoot(QStringLiteral("load_failed_line_table_%1.png").arg(c.top));
        }
        table->removeFromSuperview();
    }
}

// A grid has nothing to show when it has no item. Shown again, the line
// stays one; a list that has come to show something is cleared of it, and
// so is one that hides it.
TEST_F(LoadFailedLineTest, AGridWithNoItemShowsTheLineOnceUntilItHasItems) {
    auto items = std::make_shared<LineItems>();
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize(CGSize(100, 100));
    auto grid = UICollectionView::create(CGRect(0, 64, 375, 554), layout);
    grid->setDataSource(items);
    window->addSubview(grid);
    grid->reloadData();
    driver.settle();

    LoadFailedLine line;
    line.showIfEmpty(*grid);
    line.showIfEmpty(*grid);
    EXPECT_TRUE(line.isShown());
    ASSERT_EQ(linesOn(*grid).size(), 1);
    EXPECT_EQ(linesOn(*grid).first()->frame(), CGRect(0, 0, 375, 80));
    EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
    shoot(QStringLiteral("load_failed_line_grid.png"));

    items->items = 3;
    grid->reloadData();
    line.showIfEmpty(*grid);
    EXPECT_FALSE(line.isShown());
    EXPECT_TRUE(linesOn(*grid).isEmpty());

    items->items = 0;
    grid->reloadData();
    line.showIfEmpty(*grid);
    EXPECT_TRUE(line.isShown());
    line.hide();
    EXPECT_FALSE(line.isShown());
    EXPECT_TRUE(linesOn(*grid).isEmpty());
    driver.settle();
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
}
