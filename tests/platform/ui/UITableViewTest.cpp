/*
 * Exercises the table view through a Model that serves as both data source and delegate and writes
 * every call it receives into a log. Each test fills the model, builds a table in a 375 by 704
 * window with makeTable, then drives it by changing offsets, reloading, editing rows or feeding
 * taps and drags through UIDriver. It checks the log, the visible cells, offsets and content sizes
 * against numbers worked from 44 pt rows and a 440 pt table. SetUp gives each test a fresh window
 * and model, and tests that loop over cases take the table out of the window before building the
 * next one.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/layout/LayoutEngine.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "platform/ui/UITableViewIndex.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

QString str(const IndexPath& p) {
    // Writes a path as section, dot, row, so row 3 of section 1 becomes "1.3", the form every log
    // entry uses.
    return QStringLiteral("%1.%2").arg(p.section()).arg(p.row());
}

// A data source and delegate over a list of sections of titles; it records
// what the table asks and tells.
struct Model : UITableViewDataSource, UITableViewDelegate {
    // Titles by section. The section count and each row count come from here, and cells show these
    // titles unless fill is set.
    QList<QStringList> sections;
    // Every call the table makes, in the order made. Tests compare a slice of it, or filter it by
    // prefix with only.
    std::vector<QString> log;
    // When false, the fixed-height answers are still given but add nothing to the log.
    bool logHeights = true;
    // Left unset, the callback answers nullopt, so the table uses its own default or its estimate.
    std::optional<CGFloat> rowHeight;
    std::optional<CGFloat> headerHeight;
    std::optional<CGFloat> footerHeight;
    // Per row and per section, where set; before rowHeight and headerHeight.
    std::function<std::optional<CGFloat>(const IndexPath&)> rowHeightAt;
    // When a per-section function is set, its answer goes back as is, even an empty one, and
    // nothing is logged.
    std::function<std::optional<CGFloat>(qint64)> headerHeightAt;
    QStringList headerTitles;
    QStringList indexTitles;
    // Its optional becomes the answer itself, so an empty one refuses the tapped row, and a
    // different path redirects the selection there.
    std::function<std::optional<IndexPath>(const IndexPath&)> willSelect;
    // Runs in place of the default text filling, on reused cells as well as new ones. Whatever it
    // sets only for some rows stays on a cell when the cell comes back for another row.
    std::function<void(UITableViewCell&, const IndexPath&)> fill;
    // Used both to dequeue and to make new cells. A test switches it to an identifier that has a
    // registered factory.
    QString identifier = "Row";

    qint64 numberOfRowsInSection(UITableView&, qint64 s) override {
        log.push_back(QStringLiteral("rows %1").arg(s));
        // QList::value gives an empty list for a section out of range, so the count comes out as
        // zero.
        return sections.value(int(s)).size();
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        log.push_back("cell " + str(p));
        // A freed cell comes first. When none is queued and no factory is registered, the result
        // is null and a default-style cell is made below.
        auto cell = t.dequeueReusableCell(identifier);
        if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, identifier);
        if (fill) {
            fill(*cell, p);
        } else {
            // Indexing with [] requires the path to lie inside sections.
            cell->textLabel()->setText(sections[int(p.section())][int(p.row())]);
        }
        return cell;
    }
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override {
        log.push_back("sections");
        // Logged as "sections", which is the first entry a reload makes.
        return sections.size();
    }
    DelegateAnswer<QString> titleForHeaderInSection(UITableView&, qint64 s) override {
        // With no titles given the question goes unanswered; a section past the end gets an empty
        // title from value().
        if (headerTitles.isEmpty()) return std::nullopt;
        return headerTitles.value(int(s));
    }
    DelegateAnswer<QStringList> sectionIndexTitlesForTableView(UITableView&) override {
        if (indexTitles.isEmpty()) return std::nullopt;
        return indexTitles;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath& p) override {
        // Checked in order: per-row function first, then the fixed height. Only the fixed answer
        // logs "height s.r", which is what the estimate tests count.
        if (rowHeightAt) return rowHeightAt(p);
        if (!rowHeight) return std::nullopt;
        if (logHeights) log.push_back("height " + str(p));
        return rowHeight;
    }
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView&, qint64 s) override {
        // Same order as for rows; only the fixed header height is logged.
        if (headerHeightAt) return headerHeightAt(s);
        if (!headerHeight) return std::nullopt;
        if (logHeights) log.push_back(QStringLiteral("header height %1").arg(s));
        return headerHeight;
    }
    // An unset footerHeight answers as not given. The header-gap cases set it to 0 so footers add
    // nothing.
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView&, qint64) override { return footerHeight; }
    Implemented willDisplayCell(UITableView&, UITableViewCell&, const IndexPath& p) override {
        // Logged so tests can check that each built cell is announced right after it is made.
        log.push_back("will display " + str(p));
        return Implemented::yes;
    }
    Implemented didEndDisplayingCell(UITableView&, UITableViewCell&, const IndexPath& p) override {
        log.push_back("end display " + str(p));
        return Implemented::yes;
    }
    DelegateAnswer<std::optional<IndexPath>> willSelectRowAtIndexPath(UITableView&,
                                                                      const IndexPath& p) override {
        log.push_back("will select " + str(p));
        // Where willSelect is not set, the bare std::nullopt leaves the tapped row selected, as
        // TapsSelectOneRowAtATime shows.
        if (willSelect) return willSelect(p);
        return std::nullopt;
    }
    Implemented didSelectRowAtIndexPath(UITableView&, const IndexPath& p) override {
        log.push_back("select " + str(p));
        return Implemented::yes;
    }
    Implemented didDeselectRowAtIndexPath(UITableView&, const IndexPath& p) override {
        log.push_back("deselect " + str(p));
        return Implemented::yes;
    }

    // Entries of the log that start with `prefix`.
    std::vector<QString> only(const QString& prefix) const {
        // Prefix match only, so "select" picks neither "will select" nor "deselect" entries.
        std::vector<QString> out;
        for (const auto& e : log) {
            if (e.startsWith(prefix)) out.push_back(e);
        }
        return out;
    }
};

// Makes titles such as "row 0", "row 1"; with the prefix "a" they become "a 0", "a 1". Tests read
// these texts back to find which row a cell shows.
QStringList rows(int n, const QString& prefix = "row") {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return out;
}

using Log = std::vector<QString>;

// Holds one window, one model and at most one live table per test.
class TableViewTest : public ::testing::Test {
protected:
    // The table is not built here, so each test can fill the model before makeTable triggers the
    // first reload.
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        model = std::make_shared<Model>();
    }
    std::shared_ptr<UITableView> makeTable(UITableViewStyle style = UITableViewStyle::plain,
                                           CGFloat height = 440) {
        // At 375 by 440, exactly ten 44 pt rows fit. Many expected counts and offsets rest on
        // that.
        table = UITableView::create(CGRect(0, 0, 375, height), style);
        table->setDataSource(model);
        // The same shared model answers both roles, so its log interleaves data and delegate
        // calls.
        table->setTableDelegate(model);
        window->addSubview(table);
        // Lays out once, so the reload and the first set of visible cells exist before the test
        // asserts anything.
        table->layoutIfNeeded();
        return table;
    }
    // Down the list a part of a screen at a time, each row measured as it
    // comes into view, to the end.
    void scrollThrough() {
        // Runs a first layout so maxContentOffset reflects the current content.
        table->layoutIfNeeded();
        // The end is re-read on each step, because measuring estimated rows can grow the content.
        // The cap of 1000 steps ends the loop in any case.
        for (int i = 0; i < 1000 && table->contentOffset().y < table->maxContentOffset().y; ++i) {
            table->setContentOffset(
                CGPoint(0, std::min(table->contentOffset().y + 200, table->maxContentOffset().y)));
            table->layoutIfNeeded();
        }
    }
    // Each visible row's text and its top, from the top of the view.
    QStringList rowsInView() {
        // Entries read like "answer 4 reply 0@-28": the row text, then its top relative to the
        // view's top. The number is negative when the row is partly scrolled off.
        QStringList out;
        for (const auto& cell : table->visibleCells())
            out << QStringLiteral("%1@%2")
                       .arg(cell->textLabel()->text())
                       .arg(cell->frame().minY() - table->contentOffset().y);
        return out;
    }
    CGPoint centerOfRow(const IndexPath& p) {
        // Middle of the row in table coordinates, converted to the window's coordinates, which is
        // where the driver's taps are given.
        const CGRect r = table->rectForRowAtIndexPath(p);
        return table->convertPointToView(
            CGPoint(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2), nullptr);
    }

    // Declared first among the members, so it is built before the driver and window and destroyed
    // after them.
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<Model> model;
    std::shared_ptr<UITableView> table;
};

// This run's own output folder.
QString renderedDir() {
    // Rendered images are written here, so they can be looked at after the run.
    return testOutputDir();
}

}  // namespace

// ---- What is asked, and when

TEST_F(TableViewTest, ReloadAsksCountsAndHeightsThenLayoutBuildsOnlyVisibleRowsInOrder) {
    // A 2-row section and a 30-row section, with 44 pt rows and 20 pt headers.
    model->sections = {rows(2), rows(30)};
    model->rowHeight = 44;
    model->headerHeight = 20;
    makeTable();
    // Counts and every height at reload, then cells for what is on screen.
    const Log expectedStart{"sections",   "rows 0", "header height 0", "height 0.0",
                            "height 0.1", "rows 1", "header height 1"};
    // Checked first, so taking a slice of that length cannot run past the end of the log.
    ASSERT_GE(model->log.size(), expectedStart.size());
    // The reload asks for the section count, then section 0's row count, header and two row
    // heights, then section 1's count and header. Section 1's thirty row heights follow after
    // that.
    EXPECT_EQ(Log(model->log.begin(), model->log.begin() + long(expectedStart.size())), expectedStart);
    EXPECT_EQ(model->only("height 1.").size(), 30u);
    // 440 pt: header 20, two rows, header 20, then rows 1.0 ... 1.7 (1.7 partly).
    const auto cells = model->only("cell ");
    // Height used: 20 + 88 + 20 = 128, leaving 312 pt. Rows 1.0 to 1.6 take 308 pt and 1.7 shows
    // in part, so 2 + 8 = 10 cells.
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells.front(), "cell 0.0");
    EXPECT_EQ(cells.back(), "cell 1.7");
    // Each cell is followed by its will-display.
    const auto pos = std::find(model->log.begin(), model->log.end(), "cell 1.3");
    ASSERT_NE(pos, model->log.end());
    // will display comes straight after the cell is made, before any other cell is asked for.
    EXPECT_EQ(*(pos + 1), "will display 1.3");
    // 20 + 88 + 20 + 1320 = 1448.
    EXPECT_EQ(table->contentSize().height, 20 + 2 * 44 + 20 + 30 * 44);
}

TEST_F(TableViewTest, LookupsGiveVisibleCellsOnlyAndFollowScrolling) {
    // One hundred rows at the 44 pt default; ten fit in 440 pt.
    model->sections = {rows(100)};
    makeTable();
    EXPECT_EQ(table->visibleCells().size(), 10u);
    // Row 9 is the last one in view, so row 10 has no cell even though it exists.
    EXPECT_NE(table->cellForRowAtIndexPath({0, 9}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 10}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 99}), nullptr);
    EXPECT_EQ(table->cellForRowAtIndexPath({3, 0}), nullptr);  // no such section

    auto first = table->cellForRowAtIndexPath({0, 0});
    // 50 rows times 44 puts row 50 exactly at the top, so rows 50 to 59 are in view.
    table->setContentOffset(CGPoint(0, 44 * 50));
    const auto paths = table->indexPathsForVisibleRows();
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(paths.front(), IndexPath(0, 50));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    // The pointer kept from before the scroll now points at a cell serving some other row.
    EXPECT_NE(table->indexPathForCell(*first), IndexPath(0, 0)) << "reused for a row now shown";
    auto shown = table->cellForRowAtIndexPath({0, 55});
    ASSERT_TRUE(shown);
    EXPECT_EQ(table->indexPathForCell(*shown), IndexPath(0, 55));
    EXPECT_EQ(shown->textLabel()->text(), "row 55");
    // The rows that left were told and their cells serve the new rows.
    EXPECT_EQ(model->only("end display").size(), 10u);
    int reused = 0;
    // Exactly one visible cell is the very object that used to show row 0.
    for (const auto& c : table->visibleCells()) reused += c == first ? 1 : 0;
    EXPECT_EQ(reused, 1);
}

TEST_F(TableViewTest, ReusedCellKeepsWhatTheDataSourceDoesNotOverwrite) {
    // Rows set the accessory only when they have one, as list screens do.
    model->sections = {{"with", "plain"}};
    // Captured by reference, so reassigning it later changes what fill does on the next reload.
    std::vector<bool> hasAccessory{true, false};
    model->fill = [&](UITableViewCell& cell, const IndexPath& p) {
        cell.textLabel()->setText(model->sections[0][int(p.row())]);
        // The accessory is set only when a row has one and is never cleared, which is the reuse
        // trap under test.
        if (hasAccessory[size_t(p.row())]) cell.setAccessoryView(UIView::create(CGRect(0, 0, 20, 20)));
    };
    makeTable();
    auto withAccessory = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(withAccessory->accessoryView());

    // Force reuse: the rows swap and the table reloads; the cell that showed
    // row 0 comes back for row 0, now a row without an accessory.
    hasAccessory = {false, false};
    model->sections = {{"plain again", "plain"}};
    // The reload puts the shown cells back in the queue; row 0 takes one of them back.
    table->reloadData();
    auto again = table->cellForRowAtIndexPath({0, 0});
    // Same object as before, which shows that reuse happened.
    EXPECT_EQ(again, withAccessory);
    EXPECT_EQ(again->textLabel()->text(), "plain again");
    // fill did not touch the accessory this time, so the old one stays.
    EXPECT_TRUE(again->accessoryView()) << "the old accessory stays until overwritten";
}

TEST_F(TableViewTest, DequeueGivesFreeCellRegisteredNewOrNone) {
    model->sections = {rows(1)};
    makeTable();
    // No registration and nothing queued: dequeue has nothing to give.
    EXPECT_EQ(table->dequeueReusableCell("Unknown"), nullptr);
    int made = 0;
    // The factory runs only when the queue for its identifier is empty, and it gets that
    // identifier.
    table->registerCell("Made", [&](const QString& id) {
        ++made;
        return UITableViewCell::create(UITableViewCellStyle::value1, id);
    });
    auto cell = table->dequeueReusableCell("Made");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "Made");
    // One dequeue, one call to the factory.
    EXPECT_EQ(made, 1);
    // A reload puts the shown cell back in its queue; dequeue hands it out.
    table->reloadData();
    // One row is shown under the model's identifier "Row", so one cell waits in that queue after
    // the reload.
    EXPECT_EQ(table->reusableCellCount("Row"), 1);
    EXPECT_TRUE(table->dequeueReusableCell("Row"));
    // Dequeuing takes the cell out of the queue.
    EXPECT_EQ(table->reusableCellCount("Row"), 0);
}

TEST_F(TableViewTest, EstimatesAskExactHeightsOnlyForRowsComingIntoView) {
    model->sections = {rows(200)};
    model->rowHeight = 100;
    makeTable();
    // The estimate is set after makeTable, so the first layout used exact heights. The log is
    // cleared next, so only the reload and the layout after it are counted.
    table->setEstimatedRowHeight(50);
    model->log.clear();
    table->reloadData();
    // A reload alone asks for no heights; the content is 200 times 50 = 10000.
    EXPECT_TRUE(model->only("height").empty());
    EXPECT_EQ(table->contentSize().height, 200 * 50);
    table->layoutIfNeeded();
    // 440 pt of 100 pt rows: five rows measured, the content corrected.
    EXPECT_EQ(model->only("height").size(), 5u);
    // 500 measured plus 195 times 50 gives 10250.
    EXPECT_EQ(table->contentSize().height, 5 * 100 + 195 * 50);
    // Rows 0 to 4 now sit at 100 each, so row 5 starts at 500.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 5}).origin.y, 500);
}

// A page appended to a list scrolled to its end with estimated heights: the
// reload keeps the heights it measured as the estimates of those rows, so
// the rows in view stay where they were instead of the list going blank.
TEST_F(TableViewTest, AReloadKeepsTheRowsInViewWhereTheyWere) {
    model->sections = {rows(20)};
    // Real rows are 100 pt against a 50 pt estimate, so every row grows once it is measured.
    model->rowHeight = 100;
    makeTable();
    table->setEstimatedRowHeight(50);
    table->reloadData();
    scrollThrough();
    // scrollThrough measured all twenty rows: 20 times 100.
    ASSERT_EQ(table->contentSize().height, 2000);
    const QStringList before = rowsInView();
    const CGFloat offset = table->contentOffset().y;
    // At the end the offset is 1560: row 15 shows from 60 pt above the top, then rows 16 to 19,
    // five in all.
    ASSERT_EQ(before.size(), 5);
    // Ten new rows are appended, not yet measured.
    model->sections = {rows(30)};
    table->reloadData();
    table->layoutIfNeeded();
    // The offset is kept, and so is every row shown, with its position.
    EXPECT_EQ(table->contentOffset().y, offset);
    EXPECT_EQ(rowsInView(), before);
    // The new rows are measured as they come into view.
    scrollThrough();
    // After measuring, 30 times 100.
    EXPECT_EQ(table->contentSize().height, 3000);
    EXPECT_EQ(table->visibleCells().back()->textLabel()->text(), QStringLiteral("row 29"));
}

// A reload with fewer rows under a list scrolled past their end brings the
// list back to its new end, where rows are.
TEST_F(TableViewTest, AReloadWithFewerRowsComesBackToTheNewEnd) {
    // An estimate of 0 means exact heights; 30 lies under the real 44, so the rows grow when
    // measured.
    const struct {
        const char* name;
        CGFloat estimate;
    } cases[] = {{"exact heights", 0}, {"estimated heights", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->sections = {rows(40)};
        makeTable();
        table->setEstimatedRowHeight(c.estimate);
        table->reloadData();
        scrollThrough();
        // More than 20 rows down, so a 15-row list ends above the current offset.
        ASSERT_GT(table->contentOffset().y, 20 * 44);
        model->sections = {rows(15)};
        table->reloadData();
        table->layoutIfNeeded();
        EXPECT_LE(table->contentOffset().y, table->maxContentOffset().y);
        EXPECT_GE(table->visibleCells().size(), 10u) << "a screen of rows, not an empty stretch";
        if (c.estimate == 0) {
            // With exact heights the new end is 15 times 44 minus 440 = 220.
            EXPECT_EQ(table->contentOffset().y, 15 * 44 - 440);
        }
        // Taken out of the window, so the next case's table is the only one there.
        table->removeFromSuperview();
    }
}

// A list of answers under headers, rows on estimates, where a tap opens a
// bar under a header or a row and closes it again, each time reloading the
// whole table: the rows above the view keep the heights they were measured
// at, however many reloads ago, so what is in view stays where it was.
TEST_F(TableViewTest, ReloadsThatOpenAndCloseABarInViewKeepTheRowsInViewWhereTheyWere) {
    // One case opens the bar under a header, the other under a row.
    const struct {
        const char* name;
        bool header;  // the bar opens under a header, else under a row
    } cases[] = {{"a header's bar", true}, {"a row's bar", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<IndexPath> open;
        QList<QStringList> sections;
        // Twelve sections of three rows each, titled "answer s reply r".
        for (int s = 0; s < 12; ++s) sections << rows(3, QStringLiteral("answer %1 reply").arg(s));
        model->sections = sections;
        // open and c are captured by reference, so setting open and reloading changes the heights.
        // A row is 56 pt, or 106 when its bar is open.
        model->rowHeightAt = [&open, &c](const IndexPath& p) -> std::optional<CGFloat> {
            return !c.header && open == p ? 106 : 56;
        };
        // A header is 66 pt, or 116 when its section's bar is open.
        model->headerHeightAt = [&open, &c](qint64 s) -> std::optional<CGFloat> {
            return c.header && open && open->section() == s ? 116 : 66;
        };
        makeTable();
        // Rows start on an automatic estimate and are measured as they enter the view.
        table->setEstimatedRowHeight(UITableView::automaticDimension);
        table->reloadData();
        scrollThrough();
        // Back up to the middle; every row above was measured on the way down.
        table->setContentOffset(CGPoint(0, 1030));
        // Each section is 66 + 3 times 56 = 234. Four sections end at 936 and section 4's header
        // at 1002, so row 4.0 starts 28 pt above the view top at offset 1030.
        table->layoutIfNeeded();
        const QStringList before = rowsInView();
        ASSERT_GE(before.size(), 4);
        ASSERT_EQ(before.first(), QStringLiteral("answer 4 reply 0@-28"));
        // A bar in the lower half of the view, where the question page's reply was.
        const auto lower = table->indexPathForRowAtPoint(CGPoint(10, table->contentOffset().y + 300));
        // The row 300 pt below the view top, in the lower half of the 440 pt view.
        ASSERT_TRUE(lower);
        // Opening adds 50 pt below the top row: 56 becomes 106, or 66 becomes 116.
        open = *lower;
        table->reloadData();
        table->layoutIfNeeded();
        const QStringList opened = rowsInView();
        ASSERT_FALSE(opened.isEmpty());
        // The growth is below the top row, so the top row stays where it was.
        EXPECT_EQ(opened.first(), before.first()) << "opening moved the top row";
        open.reset();
        table->reloadData();
        table->layoutIfNeeded();
        // Closing takes off the same 50 pt, so the offset and every row come back exactly.
        EXPECT_EQ(table->contentOffset().y, 1030);
        EXPECT_EQ(rowsInView(), before) << "closing did not bring back what was in view";
        // And once more, as a person taps on.
        open = *lower;
        table->reloadData();
        table->layoutIfNeeded();
        // Opening again gives the same view as the first opening.
        EXPECT_EQ(rowsInView(), opened);
        table->removeFromSuperview();
    }
}

// A screen that sets its heights again before a reload, unchanged, keeps
// the rows measured; a new estimate drops them.
TEST_F(TableViewTest, TheSameEstimateSetAgainKeepsTheMeasuredHeightsThroughAReload) {
    // Thirty rows measured at 100 against an estimate of 50.
    model->sections = {rows(30)};
    model->rowHeight = 100;
    makeTable();
    table->setEstimatedRowHeight(50);
    table->reloadData();
    scrollThrough();
    // Once all rows are measured, row 10 starts at 1000, 30 pt above the top at offset 1030.
    table->setContentOffset(CGPoint(0, 1030));
    table->layoutIfNeeded();
    const auto topRow = [&] { return table->visibleCells().front()->textLabel()->text().toStdString(); };
    ASSERT_EQ(topRow(), "row 10");
    // Same row height and same estimate set again, then a reload: the measured heights remain.
    table->setRowHeight(table->rowHeight());
    table->setEstimatedRowHeight(50);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(topRow(), "row 10");
    // 30 times 100, measured heights kept.
    EXPECT_EQ(table->contentSize().height, 3000);
    // A new estimate drops what was measured. Rows above now count 60 each, and 1030 / 60 puts row
    // 17 at the top, starting at 1020.
    table->setEstimatedRowHeight(60);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(topRow(), "row 17") << "rows above back on the new estimate";
}

TEST_F(TableViewTest, TableAsTallAsItsContentBuildsEveryRow) {
    model->sections = {rows(12)};
    // 12 times 44 = 528 pt tall, so every row is in view.
    makeTable(UITableViewStyle::plain, 12 * 44);
    EXPECT_EQ(table->visibleCells().size(), 12u);
}

// ---- Headers, footers and gaps

TEST_F(TableViewTest, HeaderAndFooterHeightsGapsAndTableHeader) {
    // firstSectionTop is where section 0 begins; headerHeight is the height section 1's header
    // ends up with.
    struct Case {
        const char* name;
        UITableViewStyle style;
        std::optional<CGFloat> header;
        CGFloat firstSectionTop;
        CGFloat headerHeight;
    };
    const Case cases[] = {
        {"grouped starts after the gap", UITableViewStyle::grouped, std::nullopt, 35, 10},
        {"grouped keeps a fraction", UITableViewStyle::grouped, 0.1, 35, 0.1},
        {"zero means none", UITableViewStyle::grouped, 0.0, 35, 0},
        {"plain has no gap", UITableViewStyle::plain, std::nullopt, 0, 0},
        {"plain keeps 0.01", UITableViewStyle::plain, 0.01, 0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, so no earlier case's heights carry over.
        model = std::make_shared<Model>();
        model->sections = {rows(2), rows(2)};
        model->headerHeight = c.header;
        // Zero footers, so only the gap, the headers and the rows add up below.
        model->footerHeight = 0;
        makeTable(c.style);
        EXPECT_EQ(table->rectForSection(0).origin.y, c.firstSectionTop);
        EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(1).size.height, c.headerHeight);
        // Row 1.0 follows section 0's header, its two rows and section 1's header. For the first
        // case that is 35 + 2 times 10 + 88 = 143.
        EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({1, 0}).origin.y,
                         c.firstSectionTop + 2 * c.headerHeight + 2 * 44);
        table->removeFromSuperview();
    }

    // A table header view replaces the grouped gap; setting it again takes
    // up its new height.
    model = std::make_shared<Model>();
    model->sections = {rows(2)};
    makeTable(UITableViewStyle::grouped);
    auto header = UIView::create(CGRect(0, 0, 375, 60));
    // A 60 pt table header stands in for the 35 pt grouped gap.
    table->setTableHeaderView(header);
    EXPECT_EQ(table->rectForSection(0).origin.y, 60);
    // Changing the header's frame alone moves nothing; it has to be set again.
    header->setFrame(CGRect(0, 0, 375, 90));
    EXPECT_EQ(table->rectForSection(0).origin.y, 60);
    table->setTableHeaderView(header);
    EXPECT_EQ(table->rectForSection(0).origin.y, 90);
    // 90 for the table header, then 10 and 10 around the section's two 44 pt rows: 198.
    EXPECT_EQ(table->contentSize().height, 90 + 10 + 2 * 44 + 10);
}

TEST_F(TableViewTest, TitleHeadersAreReusedAndAskedAgainOnReload) {
    model->sections = {rows(3), rows(3)};
    model->headerTitles = {"First", "Second"};
    makeTable();
    // The cast gives null unless the header is a header-footer view, so the ASSERT also checks its
    // type.
    auto h0 = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(table->headerViewForSection(0));
    ASSERT_TRUE(h0);
    EXPECT_EQ(h0->textLabel()->text(), "First");
    model->headerTitles = {"Again", "Second"};
    table->reloadData();
    auto again = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(table->headerViewForSection(0));
    ASSERT_TRUE(again);
    // After the reload the title is asked for again, not kept from before.
    EXPECT_EQ(again->textLabel()->text(), "Again");
}

// ---- Selection

TEST_F(TableViewTest, TapsSelectOneRowAtATime) {
    model->sections = {rows(5)};
    makeTable();
    // Taps go to row centres in window coordinates.
    driver.tapPoint(centerOfRow({0, 1}));
    driver.tapPoint(centerOfRow({0, 3}));
    EXPECT_EQ(
        model->only("select").size() + model->only("deselect").size() + model->only("will select").size(),
        5u);
    std::vector<QString> sel;
    for (const auto& e : model->log) {
        // contains picks up all three kinds, in the order they happened.
        if (e.contains("select")) sel.push_back(e);
    }
    // Selecting row 3 asks will-select first, then deselects row 1, then selects row 3.
    EXPECT_EQ(sel, (Log{"will select 0.1", "select 0.1", "will select 0.3", "deselect 0.1", "select 0.3"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 3));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
}

TEST_F(TableViewTest, WhatDoesNotSelect) {
    model->sections = {rows(5)};
    // Row 1 holds a button, row 2 a tap recogniser.
    struct NoHitCell : UITableViewCell {
        // hitTest answers null, so touches never reach this cell.
        NoHitCell() : UITableViewCell(UITableViewCellStyle::defaultStyle, "NoHit") {}
        std::shared_ptr<UIView> hitTest(CGPoint, UIEvent*) override { return nullptr; }
    };
    int buttonTaps = 0, recognised = 0;
    // The button's target is tied to this owner, which lives for the whole test.
    auto owner = std::make_shared<int>(0);
    model->fill = [&](UITableViewCell& cell, const IndexPath& p) {
        // The checks on subviews and recognisers keep a reused cell from gaining a second button
        // or a second recogniser.
        if (p.row() == 1 && cell.contentView()->subviews().empty()) {
            auto b = UIButton::create(cell.contentView()->bounds());
            b->addTarget(
                owner, [&](UIControl&) { ++buttonTaps; }, UIControlEvent::touchUpInside);
            cell.contentView()->addSubview(b);
        }
        if (p.row() == 2 && cell.gestureRecognizers().empty()) {
            auto tap = UITapGestureRecognizer::create();
            tap->addAction([&](UIGestureRecognizer&) { ++recognised; });
            cell.addGestureRecognizer(tap);
        }
    };
    makeTable();
    // Registered now, but used only once the model's identifier is switched to "NoHit".
    table->registerCell("NoHit",
                        [](const QString&) { return std::shared_ptr<UITableViewCell>(new NoHitCell()); });

    driver.tapPoint(centerOfRow({0, 1}));
    driver.tapPoint(centerOfRow({0, 2}));
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(recognised, 1);
    // The button and the recogniser took their taps, and neither tap selected the row.
    EXPECT_TRUE(model->only("select").empty());

    // A refused will-select selects nothing; a redirect selects the other row.
    model->willSelect = [](const IndexPath& p) -> std::optional<IndexPath> {
        // Row 0 is refused; any other row is redirected to row 4.
        if (p.row() == 0) return std::nullopt;
        return IndexPath(0, 4);
    };
    driver.tapPoint(centerOfRow({0, 0}));
    EXPECT_FALSE(table->indexPathForSelectedRow());
    driver.tapPoint(centerOfRow({0, 3}));
    // Row 3 was tapped, but the redirect selected row 4.
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(0, 4));

    // A cell whose hit test answers none cannot be selected.
    model->willSelect = nullptr;
    // With nothing queued under this identifier, the reload's dequeue goes to the registered
    // factory.
    model->identifier = "NoHit";
    table->reloadData();
    // Cleared after the reload, so only the tap is checked.
    model->log.clear();
    driver.tapPoint(centerOfRow({0, 0}));
    EXPECT_TRUE(model->only("select").empty());
    // The tap never reached the table's selection, not even as a will-select.
    EXPECT_TRUE(model->only("will select").empty());
}

TEST_F(TableViewTest, DragDoesNotSelect) {
    model->sections = {rows(40)};
    makeTable();
    // A drag 150 pt upward over 0.1 s.
    driver.drag({{{100, 300}, 0}, {{100, 250}, 0.05}, {{100, 150}, 0.1}});
    // Three seconds let the scroll settle after the finger lifts.
    driver.advance(3);
    EXPECT_TRUE(model->only("select").empty());
    // The drag scrolled the table, yet selected nothing.
    EXPECT_GT(table->contentOffset().y, 0);
}

// ---- Section index

TEST_F(TableViewTest, SectionIndexTapAndDragJumpToSections) {
    // Six sections of eight rows, with headers A to F used as the index titles.
    for (int s = 0; s < 6; ++s) model->sections << rows(8);
    model->headerTitles = {"A", "B", "C", "D", "E", "F"};
    model->indexTitles = model->headerTitles;
    makeTable();
    table->setSectionIndexBackgroundColor(UIColor::clearColor());
    UITableViewIndex* index = table->sectionIndexView();
    ASSERT_TRUE(index);
    // Middle of an index title, in window coordinates for the driver.
    auto titleCenter = [&](int i) {
        const CGRect r = index->titleRect(i);
        return index->convertPointToView(
            CGPoint(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2), nullptr);
    };
    driver.tapPoint(titleCenter(2));
    // Tapping C brings section 2's top to the view top, and selects nothing.
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).origin.y);
    EXPECT_TRUE(model->only("select").empty());
    // A finger dragged down the index passes through D to E.
    const CGPoint from = titleCenter(3), to = titleCenter(4);
    // The drag ends on E, so section 4 ends up at the top.
    driver.drag({{from, 0}, {CGPoint(from.x, (from.y + to.y) / 2), 0.05}, {to, 0.1}});
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(4).origin.y);
    // The last section cannot be pulled above the bottom limit.
    driver.tapPoint(titleCenter(5));
    // Section F lies too near the end, so the offset clamps at content height minus 440.
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - table->bounds().size.height);
}

// ---- Template-cell height cache

namespace {
struct MeasuredCell : UITableViewCell {
    // Returned as a base-class pointer, so a table can make it from a registration.
    static std::shared_ptr<UITableViewCell> create(UITableViewCellStyle style, const QString& id) {
        return std::shared_ptr<UITableViewCell>(new MeasuredCell(style, id));
    }
    MeasuredCell(UITableViewCellStyle style, const QString& id) : UITableViewCell(style, id) {
        // The text view becomes the content view's only child, which fitFirstChild needs.
        contentView()->addSubview(text);
    }
    struct Text : UIView {
        CGFloat lines = 1;
        CGSize sizeThatFits(CGSize s) const override { return CGSize(s.width, 20 * lines); }
    };
    struct Content : UIView {};
    // Used in frame mode: 7 plus frameHeight, so a frameHeight of 30 gives 37.
    CGSize sizeThatFits(CGSize s) const override { return CGSize(s.width, 7 + frameHeight); }
    CGFloat frameHeight = 0;
    std::shared_ptr<Text> text = std::make_shared<Text>();
};
// A content view measured by its one child's fitting height.
CGSize fitFirstChild(const UIView& view, CGFloat width, bool* handled) {
    // With any other number of children it returns an empty size and leaves handled unset.
    if (view.subviews().size() != 1) return {};
    *handled = true;
    // Height is taken from the child's fit at the given width with no height limit.
    return CGSize(width, view.subviews().front()->sizeThatFits(CGSize(width, 0)).height);
}
CGSize tableEngineFitting(const UIView& view, CGFloat width, bool* handled) {
    // Passes through to the layout engine, the measure this hook is restored to.
    return LayoutEngine::fittingSize(view, width, handled);
}
// The fitting hook is process-wide, the layout engine's once any constraint
// was made: a test that swaps it puts the engine's back, not none, or every
// later test measures its rows as zero.
class TableFittingHookSwap {
public:
    // Scoped swap: the destructor runs even when an ASSERT returns from the test early.
    explicit TableFittingHookSwap(UIView::FittingHook hook) { UIView::setFittingHook(hook); }
    ~TableFittingHookSwap() { UIView::setFittingHook(&tableEngineFitting); }
};
}  // namespace

TEST_F(TableViewTest, HeightCacheMeasuresOncePerIndexPathAndClearsOnReload) {
    // Rows in this test are measured by their one child.
    TableFittingHookSwap hook(&fitFirstChild);
    model->sections = {rows(3)};
    makeTable();
    // No separator, so a height is exactly 20 times lines.
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table->registerCellClass<MeasuredCell>("Measured");
    int configured = 0;
    CGFloat lines = 2;
    auto configure = [&](UITableViewCell& c) {
        ++configured;
        static_cast<MeasuredCell&>(c).text->lines = lines;
    };
    // Two lines give 40; the second call comes from the cache, so configure ran once.
    EXPECT_EQ(table->heightForCellWithIdentifier("Measured", IndexPath(0, 0), configure), 40);
    EXPECT_EQ(table->heightForCellWithIdentifier("Measured", IndexPath(0, 0), configure), 40);
    EXPECT_EQ(configured, 1);
    EXPECT_TRUE(table->hasCachedHeight({0, 0}));

    // A replaced list must not keep the old heights.
    lines = 3;
    // A reload empties the cache, so three lines now measure 60.
    table->reloadData();
    EXPECT_FALSE(table->hasCachedHeight({0, 0}));
    EXPECT_EQ(table->heightForCellWithIdentifier("Measured", IndexPath(0, 0), configure), 60);
    lines = 4;
    // Invalidating one path forces a new measure: 4 lines give 80.
    table->invalidateHeightCache({0, 0});
    EXPECT_EQ(table->heightForCellWithIdentifier("Measured", IndexPath(0, 0), configure), 80);

    // The variant without caching measures every time.
    const int before = configured;
    // The overload without a path never caches, so each call configures again.
    table->heightForCellWithIdentifier("Measured", configure);
    table->heightForCellWithIdentifier("Measured", configure);
    EXPECT_EQ(configured, before + 2);

    // Frame mode asks the cell's sizeThatFits; separators add a hairline.
    table->setTemplateUsesFrameLayout("Measured", true);
    // In frame mode the cell's own sizeThatFits answers: 7 + 30.
    EXPECT_EQ(table->heightForCellWithIdentifier(
                  "Measured", [](UITableViewCell& c) { static_cast<MeasuredCell&>(c).frameHeight = 30; }),
              37);
    table->setTemplateUsesFrameLayout("Measured", false);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::singleLine);
    // Back to fitting, with a single-line separator: 4 lines give 80 plus a 0.5 hairline. The
    // unregistered identifier after this has no template, so its height is 0.
    EXPECT_EQ(table->heightForCellWithIdentifier("Measured", configure), 80.5);
    // Unregistered: no template, no height.
    EXPECT_EQ(table->heightForCellWithIdentifier("Nothing", configure), 0);
}

TEST_F(TableViewTest, ReloadRowsAndDeleteKeepTheRest) {
    model->sections = {rows(5)};
    makeTable();
    auto c2 = table->cellForRowAtIndexPath({0, 2});
    auto c3 = table->cellForRowAtIndexPath({0, 3});
    // The model is changed before the table is told, as every edit in this file does.
    model->sections[0][1] = "changed";
    model->log.clear();
    // Only row 1's cell is asked for again; row 2 keeps its object.
    table->reloadRowsAtIndexPaths({{0, 1}});
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "changed");
    EXPECT_EQ(model->only("cell "), (Log{"cell 0.1"}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), c2);

    model->sections[0].removeAt(2);
    // Four rows left, so the content is 4 times 44 = 176.
    table->deleteRowsAtIndexPaths({{0, 2}});
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    // The row below moved up and took its cell with it.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), c3) << "the row below moved up with its cell";
    EXPECT_EQ(table->contentSize().height, 4 * 44);
}

TEST_F(TableViewTest, SelectionAndCachedHeightsMoveWithTheirRows) {
    TableFittingHookSwap hook(&fitFirstChild);
    using Change = std::function<void(Model&, UITableView&)>;
    // Each change edits the model first, then tells the table the same edit.
    struct Case {
        const char* what;
        Change change;
        std::optional<IndexPath> selected;  // where the selected row "b 2" is now
        // Where the rows measured at 0.1 (20), 1.2 (40) and 2.0 (60) are now; none for a row gone.
        std::optional<IndexPath> a1, b2, c0;
    };
    const Case cases[] = {
        {"row inserted above",
         [](Model& m, UITableView& t) {
             // A row added at the top of section b moves b 2 down to 1.3; sections a and c are not
             // touched.
             m.sections[1].insert(0, "new");
             t.insertRowsAtIndexPaths({{1, 0}});
         },
         IndexPath(1, 3), IndexPath(0, 1), IndexPath(1, 3), IndexPath(2, 0)},
        {"row inserted below",
         [](Model& m, UITableView& t) {
             m.sections[1].insert(3, "new");
             t.insertRowsAtIndexPaths({{1, 3}});
         },
         IndexPath(1, 2), IndexPath(0, 1), IndexPath(1, 2), IndexPath(2, 0)},
        {"two rows deleted above",
         [](Model& m, UITableView& t) {
             m.sections[1].remove(0, 2);
             // The paths are given in descending order; b 2 moves up two rows to 1.0.
             t.deleteRowsAtIndexPaths({{1, 1}, {1, 0}});
         },
         IndexPath(1, 0), IndexPath(0, 1), IndexPath(1, 0), IndexPath(2, 0)},
        {"the selected row deleted",
         [](Model& m, UITableView& t) {
             m.sections[1].removeAt(2);
             // The selected and measured row goes, taking its selection and its cached height with
             // it.
             t.deleteRowsAtIndexPaths({{1, 2}});
         },
         std::nullopt, IndexPath(0, 1), std::nullopt, IndexPath(2, 0)},
        {"section inserted before",
         [](Model& m, UITableView& t) {
             m.sections.insert(0, rows(2, "new"));
             // A new first section moves every other section down by one.
             t.insertSections({0});
         },
         IndexPath(2, 2), IndexPath(1, 1), IndexPath(2, 2), IndexPath(3, 0)},
        {"section inserted after",
         [](Model& m, UITableView& t) {
             m.sections.append(rows(2, "new"));
             t.insertSections({3});
         },
         IndexPath(1, 2), IndexPath(0, 1), IndexPath(1, 2), IndexPath(2, 0)},
        {"section deleted before",
         [](Model& m, UITableView& t) {
             m.sections.removeAt(0);
             // Deleting section a drops a 1's cached height; the rest move up a section.
             t.deleteSections({0});
         },
         IndexPath(0, 2), std::nullopt, IndexPath(0, 2), IndexPath(1, 0)},
        {"the selected row's section deleted",
         [](Model& m, UITableView& t) {
             m.sections.removeAt(1);
             t.deleteSections({1});
         },
         std::nullopt, IndexPath(0, 1), std::nullopt, IndexPath(1, 0)},
        {"another row reloaded",
         [](Model& m, UITableView& t) {
             m.sections[0][1] = "changed";
             // A reloaded row loses its cached height; the other rows keep theirs.
             t.reloadRowsAtIndexPaths({{0, 1}});
         },
         IndexPath(1, 2), std::nullopt, IndexPath(1, 2), IndexPath(2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sections a, b and c with 3, 4 and 2 rows.
        model->sections = {rows(3, "a"), rows(4, "b"), rows(2, "c")};
        makeTable();
        // Registered again in each case, because makeTable builds a new table each time.
        table->registerCellClass<MeasuredCell>("Measured");
        int configured = 0;
        auto measure = [&](const IndexPath& p, CGFloat lines) {
            return table->heightForCellWithIdentifier("Measured", p, [&](UITableViewCell& cell) {
                ++configured;
                static_cast<MeasuredCell&>(cell).text->lines = lines;
            });
        };
        // Set before measuring, so 1, 2 and 3 lines give 20, 40 and 60.
        table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
        measure({0, 1}, 1);
        measure({1, 2}, 2);
        measure({2, 0}, 3);
        // Selects b 2 with no animation and no scroll.
        table->selectRowAtIndexPath(IndexPath(1, 2), false, UITableViewScrollPosition::none);

        c.change(*model, *table);
        // Layout runs before checking, so the visible cells reflect the change.
        table->layoutIfNeeded();

        EXPECT_EQ(table->indexPathForSelectedRow(), c.selected);
        // A cached height comes back without measuring; one row gone leaves no cache behind.
        configured = 0;
        const std::pair<std::optional<IndexPath>, CGFloat> expected[] = {{c.a1, 20}, {c.b2, 40}, {c.c0, 60}};
        int cached = 0;
        for (const auto& [path, height] : expected) {
            if (!path) continue;
            ++cached;
            EXPECT_TRUE(table->hasCachedHeight(*path)) << str(*path).toStdString();
            EXPECT_EQ(measure(*path, 9), height) << str(*path).toStdString();
        }
        EXPECT_EQ(configured, 0);
        int stillCached = 0;
        for (qint64 s = 0; s < table->numberOfSections(); ++s)
            for (qint64 r = 0; r < table->numberOfRowsInSection(s); ++r)
                if (table->hasCachedHeight({s, r})) ++stillCached;
        // The count over the whole table must match the survivors, so no old entry is left at a
        // shifted path.
        EXPECT_EQ(stillCached, cached);
        // The selected row's cell shows as selected.
        if (c.selected) {
            auto cell = table->cellForRowAtIndexPath(*c.selected);
            ASSERT_TRUE(cell);
            EXPECT_TRUE(cell->isSelected());
            // The selected cell shows b 2, so the selection followed the row and not the path.
            EXPECT_EQ(cell->textLabel()->text(), "b 2");
        }
        table->removeFromSuperview();
    }
}

// ---- Swipe buttons

namespace {
struct SwipeRecorder : UITableViewCellSwipeDelegate {
    std::vector<QString> events;
    // Records the cell's text and whether it closed or is swiping.
    Implemented swipeTableCellDidChangeState(UITableViewCell& c, UITableViewCellSwipeState s) override {
        events.push_back(QStringLiteral("%1 %2")
                             .arg(c.textLabel()->text())
                             .arg(s == UITableViewCellSwipeState::none ? "closed" : "swiping"));
        return Implemented::yes;
    }
    DelegateAnswer<bool> swipeTableCellTappedRightButton(UITableViewCell& c, int index) override {
        events.push_back(QStringLiteral("%1 button %2").arg(c.textLabel()->text()).arg(index));
        // Records the text and the button index, and answers true.
        return true;
    }
};
}  // namespace

TEST_F(TableViewTest, OneSwipeRowOpenAtATime) {
    model->sections = {rows(4)};
    auto swipe = std::make_shared<SwipeRecorder>();
    // Rows 0 to 2 get one 80 pt button; row 3 gets an empty list.
    model->fill = [&](UITableViewCell& cell, const IndexPath& p) {
        cell.textLabel()->setText(model->sections[0][int(p.row())]);
        std::vector<std::shared_ptr<UIButton>> buttons;
        if (p.row() < 3) {
            auto b = UIButton::create(CGRect(0, 0, 80, 44));
            b->setTitle("Unfollow", UIControlState::normal);
            b->setBackgroundColor(UIColor::redColor());
            buttons.push_back(b);
        }
        // Set even when the list is empty, so a reused cell does not keep the buttons of its
        // earlier row.
        cell.setRightSwipeButtons(buttons);
        // Each cell reports to the same recorder.
        cell.setSwipeDelegate(swipe);
    };
    makeTable();
    auto row0 = table->cellForRowAtIndexPath({0, 0});
    auto row1 = table->cellForRowAtIndexPath({0, 1});
    auto row3 = table->cellForRowAtIndexPath({0, 3});
    auto swipeLeft = [&](const IndexPath& p) {
        // A 120 pt drag to the left over 0.15 s, then half a second for the slide to settle.
        const CGPoint c = centerOfRow(p);
        driver.drag({{c, 0},
                     {CGPoint(c.x - 30, c.y), 0.05},
                     {CGPoint(c.x - 60, c.y), 0.1},
                     {CGPoint(c.x - 120, c.y), 0.15}});
        driver.advance(0.5);
    };
    swipeLeft({0, 0});
    EXPECT_TRUE(row0->isSwipeOpen());
    // The sideways drag left the vertical offset at 0.
    EXPECT_EQ(table->contentOffset().y, 0) << "a sideways pan does not scroll";
    swipeLeft({0, 1});
    EXPECT_TRUE(row1->isSwipeOpen());
    // Opening row 1 closed row 0, so at most one row is open.
    EXPECT_FALSE(row0->isSwipeOpen());
    EXPECT_EQ(row0->swipeState(), UITableViewCellSwipeState::none);
    // An empty list means no swipe.
    swipeLeft({0, 3});
    // A row with no buttons does not open.
    EXPECT_FALSE(row3->isSwipeOpen());
    EXPECT_TRUE(model->only("select").empty());

    // A tap on the open row's button reports its index and hides it.
    swipeLeft({0, 1});
    // Row 1 was closed by the earlier swipe on row 3, so it is swiped open again here.
    ASSERT_TRUE(row1->isSwipeOpen());
    auto button = row1->rightSwipeButtons().front();
    // Tapping the button reports index 0, and row 1 closes.
    driver.tapView(*button);
    driver.advance(0.5);
    EXPECT_FALSE(row1->isSwipeOpen());
    // A touch down elsewhere starts closing the open row (reported closed
    // when its slide ends) while the next one swipes.
    EXPECT_EQ(swipe->events, (Log{"row 0 swiping", "row 1 swiping", "row 0 closed", "row 1 closed",
                                  "row 1 swiping", "row 1 button 0", "row 1 closed"}));
}

// ---- Scrolling to a row

TEST_F(TableViewTest, ScrollToBottomRowAnimatedEndsAtTheBottom) {
    model->sections = {rows(60)};
    makeTable();
    // Animated, so the driver advances a second to let it finish.
    table->scrollToRowAtIndexPath({0, 59}, UITableViewScrollPosition::bottom, true);
    driver.advance(1);
    // 60 times 44 minus 440 = 2200.
    EXPECT_EQ(table->contentOffset().y, 60 * 44 - 440);
    EXPECT_NE(table->cellForRowAtIndexPath({0, 59}), nullptr);
    // Already visible with position none: no move.
    table->scrollToRowAtIndexPath({0, 55}, UITableViewScrollPosition::none, false);
    // Row 55 is already between rows 50 and 59, so position none leaves the offset alone.
    EXPECT_EQ(table->contentOffset().y, 60 * 44 - 440);
    table->scrollToRowAtIndexPath({0, 3}, UITableViewScrollPosition::top, false);
    // The top position puts row 3 at the view top: 3 times 44 = 132.
    EXPECT_EQ(table->contentOffset().y, 3 * 44);
}

// ---- Rendering

TEST_F(TableViewTest, RendersPlainAndGroupedTablesWithHeadersAndSeparators) {
    // Both styles, each with a fresh model.
    for (auto style : {UITableViewStyle::plain, UITableViewStyle::grouped}) {
        model = std::make_shared<Model>();
        model->sections = {rows(3, "Apple"), rows(4, "Banana")};
        model->headerTitles = {"FRUIT A", "FRUIT B"};
        // Row 1 of each section gets a disclosure indicator; the other rows get only text.
        model->fill = [&](UITableViewCell& cell, const IndexPath& p) {
            cell.textLabel()->setText(model->sections[int(p.section())][int(p.row())]);
            if (p.row() == 1) cell.setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
        };
        // 520 pt tall, so both sections fit on screen.
        makeTable(style, 520);
        if (style == UITableViewStyle::grouped) {
            // The grouped table moves its separator's start to 40 pt.
            table->setSeparatorInset(UIEdgeInsets(0, 40, 0, 0));
        }
        table->layoutIfNeeded();
        const QImage image = view_snapshot::render(*table);
        const QString name = style == UITableViewStyle::plain ? "table-plain.png" : "table-grouped.png";
        // Saved under a name for each style to the run's output folder.
        ASSERT_TRUE(image.save(renderedDir() + "/" + name, "PNG"));
        // A separator line under the first row: darker than the white row.
        const double s = image.devicePixelRatio();
        const CGRect r0 = table->rectForRowAtIndexPath({0, 0});
        // The pixel just above row 0's bottom edge at x 200, where the separator runs.
        const QColor line = image.pixelColor(int(200 * s), int((r0.origin.y + r0.size.height) * s) - 1);
        const QColor row = image.pixelColor(int(200 * s), int((r0.origin.y + 5) * s));
        EXPECT_LT(line.lightness(), row.lightness());
        // Left of the inset the line does not run (15 pt plain, 40 grouped).
        const CGFloat inset = style == UITableViewStyle::plain ? 15 : 40;
        // Five points left of the inset, the pixel has the row's colour, so the line starts at the
        // inset.
        const QColor beforeInset =
            image.pixelColor(int((inset - 5) * s), int((r0.origin.y + r0.size.height) * s) - 1);
        EXPECT_EQ(beforeInset, row);
        table->removeFromSuperview();
    }
}
