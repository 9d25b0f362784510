/*
 * Exercises UICollectionView against the recording CollectionSource with flow layouts. It covers
 * which cells and supplementary views get built, reused and queried, how counts and reloads are
 * read, selection by tap and by code, batch edits, scrolling to items, layout switches and a
 * reload from inside a callback. Each test first fills the source's counts and size tables, then
 * creates the view with make, which adds it to the fixture's key window. Afterwards it checks the
 * source's recorded asks and the view's geometry, which derives from gridLayout's fixed item size
 * and spacing.
 */
#include "CollectionTestSupport.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Uses one spacing for rows and columns. Leftover width goes into the column gaps, so 115-wide
// items in 375 sit at 0, 130 and 260.
std::shared_ptr<UICollectionViewFlowLayout> gridLayout(CGSize item, CGFloat spacing = 10) {
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize(item);
    layout->setMinimumLineSpacing(spacing);
    layout->setMinimumInteritemSpacing(spacing);
    return layout;
}

class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        source = std::make_shared<CollectionSource>();
    }
    // Keeps the view in cv and adds it to the window; the frame defaults to the whole window.
    std::shared_ptr<UICollectionView> make(std::shared_ptr<UICollectionViewLayout> layout,
                                           CGRect frame = CGRect(0, 0, 375, 667)) {
        cv = makeCollection(frame, std::move(layout), source);
        window->addSubview(cv);
        return cv;
    }
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<CollectionSource> source;
    std::shared_ptr<UICollectionView> cv;
};

// 100 items of 115 x 115 in three columns: rows every 125 points.
TEST_F(CollectionViewTest, OnlyVisibleItemsAreBuiltAndCellForItemGivesNoneOffScreen) {
    source->counts = {100};
    make(gridLayout({115, 115}));
    cv->layoutIfNeeded();
    // Rows 0..5 meet 0..667 (row 5 starts at 625).
    const std::set<IndexPath> asked(source->cellAsks.begin(), source->cellAsks.end());
    // Rows 0 to 5 give 18 items. Equal sizes for the set and the raw list show that no index path
    // was asked for twice.
    EXPECT_EQ(asked.size(), 18u);
    EXPECT_EQ(source->cellAsks.size(), 18u);
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 17}));
    // Item 18 is in row 6, which starts at 750, below the 667 height; item 100 is past the end.
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 18}));
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 99}));
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 100}));
    EXPECT_EQ(cv->visibleCells().size(), 18u);

    // Far down: the early cells leave and go back to the queue; the new ones
    // reuse them instead of making more.
    cv->setContentOffset(CGPoint(0, 125 * 20));
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 0}));
    auto visible = cv->indexPathsForVisibleItems();
    EXPECT_EQ(visible.front(), IndexPath(0, 60));
    EXPECT_EQ(visible.back(), IndexPath(0, 77));
    // An empty queue and 18 distinct subviews mean the 18 cells that left were all taken back for
    // the new items.
    EXPECT_EQ(cv->reusableCellCount(QStringLiteral("Cell")), 0);
    std::set<const UIView*> distinct;
    for (const auto& sub : cv->subviews()) distinct.insert(sub.get());
    EXPECT_EQ(distinct.size(), 18u);
    EXPECT_EQ(source->endedDisplay.size(), 18u);
    // Index path at a point, and of a cell.
    EXPECT_EQ(cv->indexPathForItemAtPoint(CGPoint(200, 125 * 20 + 10)), IndexPath(0, 61));
    EXPECT_FALSE(cv->indexPathForItemAtPoint(CGPoint(117, 125 * 20 + 10)));  // in a gap
    EXPECT_EQ(cv->indexPathForCell(*cv->cellForItemAtIndexPath({0, 62})), IndexPath(0, 62));
}

TEST_F(CollectionViewTest, CountsAreSummedAcrossSectionsAndUnansweredSectionsMeanOne) {
    source->counts = {3, 0, 7};
    make(gridLayout({50, 50}));
    qint64 total = 0;
    for (qint64 s = 0; s < cv->numberOfSections(); ++s) total += cv->numberOfItemsInSection(s);
    // The empty middle section adds nothing: 3 + 0 + 7.
    EXPECT_EQ(total, 10);
    // When the source does not answer the section count, the view assumes one section; a section
    // past the end reports 0 items.
    source->answerSections = false;
    cv->reloadData();
    EXPECT_EQ(cv->numberOfSections(), 1);
    EXPECT_EQ(cv->numberOfItemsInSection(5), 0);
}

TEST_F(CollectionViewTest, HeadersAskedOnlyWhenSizedAndAgainOnEveryReload) {
    source->counts = {2, 2};
    // Only section 0's header and section 1's footer have height, and zero-height entries are
    // never requested.
    source->headerSizes = {{0, {375, 40}}, {1, {375, 0}}};
    source->footerSizes = {{0, {375, 0}}, {1, {375, 44}}};
    source->giveFooters = false;  // the footer's space stays without a view
    make(gridLayout({100, 100}));
    cv->layoutIfNeeded();
    using Ask = std::pair<QString, IndexPath>;
    const std::vector<Ask> first = {{UICollectionElementKindSectionHeader, {0, 0}},
                                    {UICollectionElementKindSectionFooter, {1, 0}}};
    EXPECT_EQ(source->supplementaryAsks, first);
    // 40 for the header, one row of 100 for each two-item section, and 44 for the footer; the
    // footer's space stays though no view was given.
    EXPECT_EQ(cv->contentSize().height, 40 + 100 + 100 + 44);
    EXPECT_TRUE(cv->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, {0, 0}));
    EXPECT_FALSE(cv->supplementaryViewForElementKind(UICollectionElementKindSectionFooter, {1, 0}));
    // Later passes do not ask again; a reload asks for every one again.
    cv->setNeedsLayout();
    cv->layoutIfNeeded();
    EXPECT_EQ(source->supplementaryAsks.size(), 2u);
    // A reload requests both sized elements again, taking the record from 2 to 4.
    cv->reloadData();
    cv->layoutIfNeeded();
    EXPECT_EQ(source->supplementaryAsks.size(), 4u);
    EXPECT_EQ(cv->visibleSupplementaryViewsOfKind(UICollectionElementKindSectionHeader).size(), 1u);
}

TEST_F(CollectionViewTest, ASectionCountThatChangesOnReload) {
    source->counts = {2, 3};
    // Two sections with 30-point headers. Shrinking to one and then to none must drop the cells
    // and views of removed sections.
    source->headerSizes = {{0, {375, 30}}, {1, {375, 30}}};
    make(gridLayout({100, 100}));
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->visibleCells().size(), 5u);
    source->counts = {2};
    cv->reloadData();
    EXPECT_EQ(cv->visibleCells().size(), 2u);
    EXPECT_EQ(cv->visibleSupplementaryViewsOfKind(UICollectionElementKindSectionHeader).size(), 1u);
    // Section 0 ends at 30 + 100 = 130, so anything lower would be left over from section 1.
    for (const auto& sub : cv->subviews()) EXPECT_LE(sub->frame().maxY(), 130);  // nothing of section 1 left
    source->counts = {};
    cv->reloadData();
    EXPECT_TRUE(cv->visibleCells().empty());
    // With no sections the content keeps the view's width and has zero height.
    EXPECT_EQ(cv->contentSize(), CGSize(375, 0));
}

TEST_F(CollectionViewTest, SwitchingTheLayoutRePlacesTheCellsAndAsksHeadersByTheNewLayout) {
    source->counts = {6};
    // share puts two 182.5 columns under a 60 header with 25 between rows; results stacks 375 × 75
    // rows with no header.
    auto share = gridLayout({182.5, 50}, 0);
    share->setMinimumLineSpacing(25);
    share->setHeaderReferenceSize({375, 60});
    auto results = gridLayout({375, 75}, 0);
    make(share);
    cv->layoutIfNeeded();
    auto cell1 = cv->cellForItemAtIndexPath({0, 1});
    // The 10 left over from 375 − 2 × 182.5 becomes the column gap, so the second column starts at
    // 192.5.
    EXPECT_EQ(cell1->frame(), CGRect(192.5, 60, 182.5, 50));
    EXPECT_EQ(source->supplementaryAsks.size(), 1u);

    cv->setCollectionViewLayout(results);
    cv->reloadData();
    cv->scrollToItemAtIndexPath({0, 0}, UICollectionViewScrollPosition::top, false);
    // Six rows of 75 give 450. results has no header size, so the header count stays at 1.
    EXPECT_EQ(cv->contentSize(), CGSize(375, 450));
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 1})->frame(), CGRect(0, 75, 375, 75));
    EXPECT_FALSE(cv->supplementaryViewForElementKind(UICollectionElementKindSectionHeader, {0, 0}));
    EXPECT_EQ(source->supplementaryAsks.size(), 1u);  // no header in the result layout
    // The view detaches from the old layout and attaches to the new one.
    EXPECT_EQ(share->collectionView(), nullptr);
    EXPECT_EQ(results->collectionView(), cv.get());

    // Without a reload the cells on screen stay and move.
    auto kept = cv->cellForItemAtIndexPath({0, 2});
    cv->setCollectionViewLayout(share);
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 2}), kept);
    // In share, item 2 is row 1, column 0: 60 header + 50 row + 25 line gap = 135.
    EXPECT_EQ(kept->frame(), CGRect(0, 135, 182.5, 50));
}

TEST_F(CollectionViewTest, TapSelectsWithoutAnyVisibleChange) {
    source->counts = {6};
    // Items of 100 with 10 spacing give columns at 0, 137.5 and 275 and rows at 0 and 110, so
    // (180, 50) is item 1.
    make(gridLayout({100, 100}));
    UIDriver driver(window);
    driver.settle();
    auto cell = cv->cellForItemAtIndexPath({0, 1});
    cell->setBackgroundColor(UIColor::whiteColor());
    const QImage before = view_snapshot::render(*cell);

    driver.tapPoint(CGPoint(180, 50));
    EXPECT_EQ(source->selects, std::vector<IndexPath>{IndexPath(0, 1)});
    EXPECT_TRUE(cell->isSelected());
    // The selected cell must render exactly as before, so selection alone changes nothing drawn.
    EXPECT_EQ(view_snapshot::render(*cell), before);

    driver.tapPoint(CGPoint(50, 160));  // item 3
    // Tapping another item deselects the first, leaving only item 3 selected.
    EXPECT_EQ(source->deselects, std::vector<IndexPath>{IndexPath(0, 1)});
    EXPECT_EQ(source->selects.back(), IndexPath(0, 3));
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cv->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath(0, 3)});

    driver.tapPoint(CGPoint(370, 660));  // no item there
    EXPECT_EQ(source->selects.size(), 2u);

    // A drag that starts on a cell is no tap.
    cv->setAlwaysBounceVertical(true);
    driver.drag({{{50, 50}, 0}, {{50, 80}, 0.05}, {{50, 110}, 0.1}, {{50, 140}, 0.15}});
    driver.advance(1);
    EXPECT_EQ(source->selects.size(), 2u);

    // Programmatic selection tells nobody; a reload clears it.
    cv->selectItemAtIndexPath({0, 4}, false, UICollectionViewScrollPosition::none);
    EXPECT_EQ(source->selects.size(), 2u);
    EXPECT_EQ(cv->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath(0, 4)});
    cv->reloadData();
    EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
}

TEST_F(CollectionViewTest, InsertDeleteAndMoveCarryCellsAndSelection) {
    source->counts = {5};
    // Full-width rows of 50, placed every 60 points. The saved cell pointers show where each cell
    // goes after each edit, and the counts are updated before each edit so the source already
    // answers the new number.
    make(gridLayout({375, 50}));
    cv->layoutIfNeeded();
    auto c0 = cv->cellForItemAtIndexPath({0, 0});
    auto c2 = cv->cellForItemAtIndexPath({0, 2});
    auto c4 = cv->cellForItemAtIndexPath({0, 4});
    cv->selectItemAtIndexPath({0, 2}, false, UICollectionViewScrollPosition::none);

    source->counts = {6};
    cv->insertItemsAtIndexPaths({{0, 1}});
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 0}), c0);
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 3}), c2);
    // Item 3 sits at 3 × 60 = 180, and the selection moved with the cell from 2 to 3.
    EXPECT_EQ(c2->frame().origin.y, 180);
    EXPECT_EQ(cv->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath(0, 3)});

    source->counts = {5};
    // Deleting item 0 shifts everything up: c2 returns to 2 and c4 moves from 5 to 4, while c0
    // leaves the view.
    cv->deleteItemsAtIndexPaths({{0, 0}});
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 2}), c2);
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 4}), c4);
    EXPECT_EQ(c0->superview(), nullptr);

    // Moving 4 to 0 pushes items 0 to 3 down by one, so c2 lands on 3 and its selection follows.
    cv->moveItemAtIndexPath({0, 4}, {0, 0});
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 0}), c4);
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 3}), c2);
    EXPECT_EQ(cv->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath(0, 3)});

    const auto asks = source->cellAsks.size();
    // Reloading one item asks the source exactly once more and keeps the item selected.
    cv->reloadItemsAtIndexPaths({{0, 3}});
    EXPECT_NE(cv->cellForItemAtIndexPath({0, 3}), nullptr);
    EXPECT_EQ(source->cellAsks.size(), asks + 1);
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 3})->isSelected());

    source->counts = {5, 2};
    // After a section is inserted, deleting section 0 removes the selected item, which clears the
    // selection, and leaves the other section's two items.
    cv->insertSections({1});
    EXPECT_EQ(cv->numberOfSections(), 2);
    source->counts = {2};
    cv->deleteSections({0});
    EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
    EXPECT_EQ(cv->visibleCells().size(), 2u);
}

TEST_F(CollectionViewTest, ScrollToItemPositions) {
    source->counts = {40};
    // Rows of 100 in a view 500 tall with a 50 bottom inset, so 450 points of content show at a
    // time.
    make(gridLayout({375, 100}, 0), CGRect(0, 0, 375, 500));
    cv->setContentInset({0, 0, 50, 0});
    cv->layoutIfNeeded();
    struct Case {
        const char* name;
        CGFloat start;
        qint64 item;
        unsigned position;
        CGFloat expected;
    };
    namespace P = UICollectionViewScrollPosition;
    // Item 10 spans 1000 to 1100. Centring puts its middle, 1050, at half of 450. Bottom puts its
    // end at 1100 − 450. With none, a shown item stays put and others scroll just enough. The
    // largest offset is 4000 + 50 − 500 = 3550, and item 40 does not exist.
    const std::vector<Case> cases = {
        {"top", 0, 10, P::top, 1000},
        {"centred", 0, 10, P::centeredVertically, 1000 + 50 - 225},
        {"bottom respects the inset", 0, 10, P::bottom, 1100 - 450},
        {"none: already shown, no move", 250, 4, P::none, 250},
        {"none: below, just enough", 0, 6, P::none, 700 - 450},
        {"none: above, just enough", 900, 5, P::none, 500},
        {"clamped at the end", 0, 39, P::top, 4000 + 50 - 500},
        {"out of range: ignored", 300, 40, P::top, 300},
    };
    for (const auto& c : cases) {
        cv->setContentOffset(CGPoint(0, c.start));
        cv->scrollToItemAtIndexPath({0, c.item}, c.position, false);
        EXPECT_EQ(cv->contentOffset().y, c.expected) << c.name;
    }
    // Animated: arrives over time and the item is then built.
    cv->setContentOffset(CGPoint(0, 0));
    // An animated scroll builds the target cell only once virtual time has carried the offset to
    // 2000.
    cv->scrollToItemAtIndexPath({0, 20}, P::top, true);
    EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 20}));
    VirtualTime::advance(1);
    EXPECT_EQ(cv->contentOffset().y, 2000);
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 20}));
}

TEST_F(CollectionViewTest, BackgroundViewStaysBehindAndDoesNotScroll) {
    source->counts = {30};
    make(gridLayout({100, 100}));
    auto background = UIView::create();
    // The background view stays the first subview even after another view is inserted at index 0.
    // Its frame follows the offset of 300, so it stays fixed on screen at the view's size.
    cv->setBackgroundView(background);
    auto strip = UIView::create(CGRect(0, 0, 375, 10));
    cv->insertSubview(strip, 0);
    cv->setContentOffset(CGPoint(0, 300));
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->subviews().front(), background);
    EXPECT_EQ(cv->subviews()[1], strip);
    EXPECT_EQ(background->frame(), CGRect(0, 300, 375, 667));
}

TEST_F(CollectionViewTest, NullCellAndUnregisteredIdentifierAreHandled) {
    // Returns no cell for item 0 and dequeues an identifier that was never registered for every
    // other item; its count is −3 plus answer.
    struct Bad : CollectionSource {
        std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& cv,
                                                                     const IndexPath& ip) override {
            if (ip.item() == 0) return nullptr;
            return cv.dequeueReusableCell(QStringLiteral("Nope"), ip);
        }
        qint64 numberOfItemsInSection(UICollectionView&, qint64) override { return -3 + answer; }
        qint64 answer = 0;
    };
    auto bad = std::make_shared<Bad>();
    cv = makeCollection(CGRect(0, 0, 375, 667), gridLayout({50, 50}), bad);
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->numberOfItemsInSection(0), 0);  // negative counts read as none
    // With answer 5 the count is 2: item 0 gets a null cell and item 1 an unregistered identifier.
    bad->answer = 5;
    cv->reloadData();
    EXPECT_EQ(cv->visibleCells().size(), 2u);  // placeholders in place of the missing cells
    EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 1}));
}

TEST_F(CollectionViewTest, AReloadFromInsideACallbackEndsThePassCleanly) {
    // Reloads with two items while cell 1 is being built. The pass that began with six items must
    // end with only items 0 and 1.
    struct Reloading : CollectionSource {
        bool reloaded = false;
        std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& cv,
                                                                     const IndexPath& ip) override {
            if (!reloaded && ip.item() == 1) {
                reloaded = true;
                counts = {2};
                cv.reloadData();
            }
            return CollectionSource::cellForItemAtIndexPath(cv, ip);
        }
    };
    auto reloading = std::make_shared<Reloading>();
    reloading->counts = {6};
    cv = makeCollection(CGRect(0, 0, 375, 667), gridLayout({100, 100}), reloading);
    window->addSubview(cv);
    UIDriver(window).settle();
    EXPECT_EQ(cv->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 0}, {0, 1}}));
    int cells = 0;
    // Counts the direct subviews; exactly two may remain, none from the abandoned pass.
    for (const auto& sub : cv->subviews()) cells += sub->superview() == cv.get();
    EXPECT_EQ(cells, 2);
}

TEST_F(CollectionViewTest, ANestedCollectionViewLaysOutWithItsParent) {
    // A horizontal collection nested in a plain scroll view is laid out by the window-wide settle.
    auto outer = UIScrollView::create(CGRect(0, 0, 375, 667));
    window->addSubview(outer);
    auto layout = gridLayout({70, 70});
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    source->counts = {12};
    cv = makeCollection(CGRect(0, 20, 375, 110), layout, source);
    outer->addSubview(cv);
    UIDriver(window).settle();
    EXPECT_EQ(cv->indexPathsForVisibleItems().size(), 5u);  // 0, 80, 160, 240, 320
    // Two rows would need 150 points, so only one fits in 110, at (110 − 70) / 2 = 20.
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 4})->frame(), CGRect(320, 20, 70, 70));
}

}  // namespace
