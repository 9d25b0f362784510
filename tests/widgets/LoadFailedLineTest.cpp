#include "widgets/LoadFailedLine.h"

#include "platform/foundation/IndexPath.h"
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
#include "widgets/Palette.h"

#include <gtest/gtest.h>

#include <functional>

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
        auto cell = UICollectionViewCell::create();
        cell->setBackgroundColor(palette::faint());
        return cell;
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

class LoadFailedLineTest : public WidgetScreen {
protected:
    // A grid of 100-pt items from `items`, in the window under the bar.
    std::shared_ptr<UICollectionView> gridOn(const std::shared_ptr<LineItems>& items) {
        auto layout = UICollectionViewFlowLayout::create();
        layout->setItemSize(CGSize(100, 100));
        auto grid = UICollectionView::create(CGRect(0, 64, 375, 554), layout);
        grid->setDataSource(items);
        window->addSubview(grid);
        return grid;
    }
    // A table on the window over `rows`; the line is shown over it by the caller.
    std::shared_ptr<UITableView> tableOn(const std::shared_ptr<LineRows>& rows) {
        auto table = UITableView::create(CGRect(0, 64, 375, 554));
        table->setDataSource(rows);
        window->addSubview(table);
        return table;
    }
};

}  // namespace

// A table has nothing to show when it has no row and no header or footer of
// its own: the 1-pt spacer a list may set is none, and the line stands under
// it; a footer that answers (a no-result view) is something shown.
TEST_F(LoadFailedLineTest, ATableWithNoRowAndNoHeaderOfItsOwnShowsTheLine) {
    const struct {
        const char* name;
        qint64 rows;
        CGFloat header;  // 0: none
        CGFloat footer;  // 0: an empty one, as the table lists set
        bool shown;
        CGFloat top;
    } cases[] = {
        {"no row, no header", 0, 0, 0, true, 0},
        {"no row, the 1-pt spacer", 0, 1, 0, true, 1},
        {"no row, a header line", 0, 25, 0, false, 0},
        {"no row, a no-result footer", 0, 0, 300, false, 0},
        {"a row", 1, 0, 0, false, 0},
        {"a row under the spacer", 3, 1, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = std::make_shared<LineRows>();
        rows->rows = c.rows;
        auto table = UITableView::create(CGRect(0, 64, 375, 554));
        table->setDataSource(rows);
        if (c.header > 0) table->setTableHeaderView(UIView::create(CGRect(0, 0, 375, c.header)));
        table->setTableFooterView(UIView::create(CGRect(0, 0, 375, c.footer)));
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
    auto grid = gridOn(items);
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

// The line goes by itself whenever the list comes to show something, by
// whatever reload brought it (a pull-up's page, a list's own reload, a
// header or a no-result footer set): the first row then stands at the top,
// never under the line. A reload that still brings nothing keeps it.
TEST_F(LoadFailedLineTest, TheLineGoesWhenTheTableComesToShowSomething) {
    const struct {
        const char* name;
        std::function<void(UITableView&, LineRows&)> load;
        bool rowsCome;
    } cases[] = {
        {"rows, reloaded",
         [](UITableView& table, LineRows& rows) {
             rows.rows = 3;
             table.reloadData();
         },
         true},
        {"a row inserted",
         [](UITableView& table, LineRows& rows) {
             rows.rows = 1;
             table.insertRowsAtIndexPaths({IndexPath(0, 0)});
         },
         true},
        {"a header of its own",
         [](UITableView& table, LineRows&) {
             table.setTableHeaderView(UIView::create(CGRect(0, 0, 375, 60)));
         },
         false},
        {"a no-result footer",
         [](UITableView& table, LineRows&) {
             table.setTableFooterView(UIView::create(CGRect(0, 0, 375, 300)));
             table.reloadData();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = std::make_shared<LineRows>();
        auto table = tableOn(rows);
        driver.settle();
        LoadFailedLine line;
        line.showIfEmpty(*table);
        ASSERT_TRUE(line.isShown());

        // Nothing yet: a reload, or a new width, leaves the line standing.
        table->reloadData();
        table->setFrame(CGRect(0, 64, 320, 554));
        driver.settle();
        EXPECT_TRUE(line.isShown());
        EXPECT_EQ(linesOn(*table).size(), 1);
        table->setFrame(CGRect(0, 64, 375, 554));

        c.load(*table, *rows);
        driver.settle();
        EXPECT_FALSE(line.isShown());
        EXPECT_TRUE(linesOn(*table).isEmpty());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        if (c.rowsCome) {
            auto first = table->cellForRowAtIndexPath(IndexPath(0, 0));
            ASSERT_TRUE(first);
            EXPECT_EQ(first->frame().minY(), 0) << "the first row at the top";
        }
        // Gone for good: emptied again, the list shows the line only when
        // the next failed load asks for it.
        rows->rows = 0;
        table->setTableHeaderView(nullptr);
        table->setTableFooterView(UIView::create());
        table->reloadData();
        driver.settle();
        EXPECT_FALSE(line.isShown());
        table->removeFromSuperview();
    }
}

TEST_F(LoadFailedLineTest, TheLineGoesWhenTheGridComesToShowItems) {
    auto items = std::make_shared<LineItems>();
    auto grid = gridOn(items);
    driver.settle();
    LoadFailedLine line;
    line.showIfEmpty(*grid);
    ASSERT_TRUE(line.isShown());
    grid->reloadData();
    driver.settle();
    EXPECT_TRUE(line.isShown()) << "still nothing";

    items->items = 4;
    grid->reloadData();
    driver.settle();
    EXPECT_FALSE(line.isShown());
    EXPECT_TRUE(linesOn(*grid).isEmpty());
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
    auto first = grid->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame().minY(), 0) << "the first item at the top";
    shoot(QStringLiteral("load_failed_line_grid_filled.png"));
}

// The line may outlive its list, and the list its line: neither end calls
// into the other.
TEST_F(LoadFailedLineTest, LineAndListMayEndInEitherOrder) {
    auto rows = std::make_shared<LineRows>();
    auto table = tableOn(rows);
    driver.settle();
    {
        LoadFailedLine line;
        line.showIfEmpty(*table);
        ASSERT_TRUE(line.isShown());
    }
    EXPECT_TRUE(linesOn(*table).isEmpty()) << "no line left that nothing can take away";
    rows->rows = 2;
    table->reloadData();
    driver.settle();  // the ended line's watch is not called

    auto line = std::make_unique<LoadFailedLine>();
    rows->rows = 0;
    table->reloadData();
    driver.settle();
    line->showIfEmpty(*table);
    ASSERT_TRUE(line->isShown());
    table->removeFromSuperview();
    table.reset();
    EXPECT_FALSE(line->isShown());
    line.reset();
}
