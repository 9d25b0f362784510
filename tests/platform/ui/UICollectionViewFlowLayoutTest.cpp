/*
 * Checks the geometry produced by the flow layout and its left-aligned variant. Each test runs
 * inside a collection view built by makeCollection from a CollectionSource that supplies counts,
 * item sizes, header sizes, per-section delegate answers and willDisplay callbacks. A
 * parameterised table pins every cell, header and footer frame and the content size for both
 * scroll directions. Further tests cover per-section delegate overrides, relayout after a property
 * or width change, and the left-aligned wrap rule. Others cover a page that moves a chip and sizes
 * a strip from its willDisplay callbacks, and two subclasses that replace only
 * collectionViewContentSize.
 */
#include "CollectionTestSupport.h"

#include "platform/ui/UICollectionViewLeftAlignedLayout.h"

#include <gtest/gtest.h>

namespace {

// One element the rect query must return, in the listed order, with the index path and frame it
// must carry.
struct Expected {
    QString kind;  // null: a cell
    IndexPath indexPath;
    CGRect frame;
};

// One row of the geometry table. An itemSize of zero width leaves the layout's default item size
// in place. A non-empty perItem list instead answers each item's size by its index.
struct FlowCase {
    const char* name;
    UICollectionViewScrollDirection direction;
    CGSize bounds;
    UIEdgeInsets contentInset;
    std::vector<qint64> counts;
    CGSize itemSize;
    std::vector<CGSize> perItem;  // section 0, when given
    CGFloat lineSpacing;
    CGFloat interSpacing;
    UIEdgeInsets sectionInset;
    CGSize header;
    CGSize footer;
    std::vector<Expected> expected;  // every element
    CGSize contentSize;
};

const QString H = UICollectionElementKindSectionHeader;
const QString F = UICollectionElementKindSectionFooter;
constexpr auto vertical = UICollectionViewScrollDirection::vertical;
constexpr auto horizontal = UICollectionViewScrollDirection::horizontal;

// Header and footer sizes along the scroll axis are ignored: 999 becomes the full 320 width, or
// the full 200 height sideways. An empty section still takes its top and bottom insets, so in the
// fourth case its header ends at 140 and its footer starts at 150. Sideways, two 60-high items
// spread to y 10 and 130, and columns step 80 + 20 from x 45.
std::vector<FlowCase> flowCases() {
    // In the first case the line is 320 − 10 − 10 = 300 long, so three 90-wide items fit with 10
    // spacing; the 30 left over widens both gaps to 15, giving x 10, 115, 220. Rows fall 50 + 10
    // apart at y 10, 70, 130, the seventh item alone is centred at (320 − 90) / 2 = 115, and the
    // content ends at 130 + 50 + 10 = 190.
    return {
        {"three columns spread, last lone item centred",
         vertical,
         {320, 480},
         {},
         {7},
         {90, 50},
         {},
         10,
         10,
         {10, 10, 10, 10},
         {},
         {},
         {{{}, {0, 0}, {10, 10, 90, 50}},
          {{}, {0, 1}, {115, 10, 90, 50}},
          {{}, {0, 2}, {220, 10, 90, 50}},
          {{}, {0, 3}, {10, 70, 90, 50}},
          {{}, {0, 4}, {115, 70, 90, 50}},
          {{}, {0, 5}, {220, 70, 90, 50}},
          {{}, {0, 6}, {115, 130, 90, 50}}},
         {320, 190}},
        {"a lone item is centred",
         vertical,
         {300, 400},
         {},
         {1},
         {100, 40},
         {},
         10,
         10,
         {},
         {},
         {},
         {{{}, {0, 0}, {100, 0, 100, 40}}},
         {300, 40}},
        {"two items spread to the insets",
         vertical,
         {320, 480},
         {},
         {2},
         {100, 50},
         {},
         10,
         10,
         {0, 10, 0, 10},
         {},
         {},
         {{{}, {0, 0}, {10, 0, 100, 50}}, {{}, {0, 1}, {210, 0, 100, 50}}},
         {320, 50}},
        {"headers and footers span the width; an empty section keeps its insets",
         vertical,
         {320, 480},
         {},
         {2, 0},
         {100, 50},
         {},
         10,
         10,
         {5, 10, 5, 10},
         {999, 30},
         {0, 20},
         {{H, {0, 0}, {0, 0, 320, 30}},
          {{}, {0, 0}, {10, 35, 100, 50}},
          {{}, {0, 1}, {210, 35, 100, 50}},
          {F, {0, 0}, {0, 90, 320, 20}},
          {H, {1, 0}, {0, 110, 320, 30}},
          {F, {1, 0}, {0, 150, 320, 20}}},
         {320, 170}},
        {"horizontal: columns, header on the left, lone item centred down",
         horizontal,
         {300, 200},
         {},
         {5},
         {80, 60},
         {},
         20,
         10,
         {10, 5, 10, 5},
         {40, 999},
         {},
         {{H, {0, 0}, {0, 0, 40, 200}},
          {{}, {0, 0}, {45, 10, 80, 60}},
          {{}, {0, 1}, {45, 130, 80, 60}},
          {{}, {0, 2}, {145, 10, 80, 60}},
          {{}, {0, 3}, {145, 130, 80, 60}},
          {{}, {0, 4}, {245, 70, 80, 60}}},
         {330, 200}},
        {"items shorter than their line are centred across it",
         vertical,
         {200, 300},
         {},
         {2},
         {},
         {{100, 20}, {100, 40}},
         10,
         0,
         {},
         {},
         {},
         {{{}, {0, 0}, {0, 10, 100, 20}}, {{}, {0, 1}, {100, 0, 100, 40}}},
         {200, 40}},
        {"the content inset narrows the lines",
         vertical,
         {320, 300},
         {0, 10, 0, 10},
         {4},
         {100, 10},
         {},
         0,
         0,
         {},
         {},
         {},
         {{{}, {0, 0}, {0, 0, 100, 10}},
          {{}, {0, 1}, {100, 0, 100, 10}},
          {{}, {0, 2}, {200, 0, 100, 10}},
          {{}, {0, 3}, {100, 10, 100, 10}}},
         {300, 20}},
        {"an item longer than the line gets one of its own",
         vertical,
         {200, 300},
         {},
         {3},
         {},
         {{50, 10}, {260, 10}, {50, 10}},
         5,
         10,
         {},
         {},
         {},
         {{{}, {0, 0}, {75, 0, 50, 10}}, {{}, {0, 1}, {0, 15, 260, 10}}, {{}, {0, 2}, {75, 30, 50, 10}}},
         {200, 40}},
        {"a footer without a view still takes its space",
         vertical,
         {320, 480},
         {},
         {0},
         {50, 50},
         {},
         10,
         10,
         {},
         {},
         {320, 44},
         {{F, {0, 0}, {0, 0, 320, 44}}},
         {320, 44}},
    };
}

class FlowLayoutGeometry : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowLayoutGeometry, PlacesEveryElement) {
    const FlowCase& c = GetParam();
    auto layout = UICollectionViewFlowLayout::create();
    layout->setScrollDirection(c.direction);
    // Only a positive width sets the item size; the perItem cases leave it unset so sizes come
    // from the source.
    if (c.itemSize.width > 0) layout->setItemSize(c.itemSize);
    layout->setMinimumLineSpacing(c.lineSpacing);
    layout->setMinimumInteritemSpacing(c.interSpacing);
    layout->setSectionInset(c.sectionInset);
    layout->setHeaderReferenceSize(c.header);
    layout->setFooterReferenceSize(c.footer);
    auto source = std::make_shared<CollectionSource>();
    source->counts = c.counts;
    if (!c.perItem.empty()) {
        auto sizes = c.perItem;
        // at() throws for an item past the list, so a case with more items than sizes fails
        // instead of reading out of range.
        source->sizeFor = [sizes](const IndexPath& ip) -> std::optional<CGSize> {
            return sizes.at(std::size_t(ip.item()));
        };
    }
    auto cv = makeCollection(CGRect(CGPoint(), c.bounds), layout, source);
    // In the seventh case this inset narrows the line to 320 − 20 = 300: three 100-wide items fill
    // it and the fourth is centred at 100.
    cv->setContentInset(c.contentInset);
    cv->layoutIfNeeded();

    EXPECT_EQ(cv->contentSize(), c.contentSize);
    // The rect is far larger than any case's content, so the query returns every element, in the
    // order the expectations list them.
    auto all = layout->layoutAttributesForElementsInRect(CGRect(-1000, -1000, 5000, 5000));
    ASSERT_EQ(all.size(), c.expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].representedElementKind, c.expected[i].kind);
        EXPECT_EQ(all[i].indexPath, c.expected[i].indexPath);
        EXPECT_EQ(all[i].frame, c.expected[i].frame);
        // Each frame must also come back from the single-element query for its kind, not just from
        // the rect query.
        if (c.expected[i].kind.isNull()) {
            EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath(all[i].indexPath)->frame, c.expected[i].frame);
        } else {
            EXPECT_EQ(cv->layoutAttributesForSupplementaryElementOfKind(all[i].representedElementKind,
                                                                        all[i].indexPath)
                          ->frame,
                      c.expected[i].frame);
        }
    }
}

// Case names contain spaces, which gtest parameter names can't, so each case is named by its
// index.
INSTANTIATE_TEST_SUITE_P(Cases, FlowLayoutGeometry, ::testing::ValuesIn(flowCases()),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(FlowLayout, DelegateAnswersWinPerSection) {
    struct Source : CollectionSource {
        DelegateAnswer<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                            qint64 s) override {
            // Only section 1 answers; nullopt leaves section 0 on the layout's own inset and line
            // spacing.
            if (s == 1) return UIEdgeInsets(20, 0, 0, 0);
            return std::nullopt;
        }
        DelegateAnswer<CGFloat> minimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                    UICollectionViewLayout&,
                                                                    qint64 s) override {
            if (s == 1) return 30.0;
            return std::nullopt;
        }
    };
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize({300, 10});
    auto source = std::make_shared<Source>();
    source->counts = {2, 2};
    auto cv = makeCollection(CGRect(0, 0, 300, 500), layout, source);
    cv->layoutIfNeeded();
    // Section 0: lines at 0 and 20 (default spacing 10); section 1 from 30 + 20 inset, lines 30 apart.
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({0, 1})->frame.origin.y, 20);
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({1, 0})->frame.origin.y, 50);
    EXPECT_EQ(cv->layoutAttributesForItemAtIndexPath({1, 1})->frame.origin.y, 90);
    // Queries past the last item or the last section give no attributes.
    EXPECT_FALSE(cv->layoutAttributesForItemAtIndexPath({1, 2}));
    EXPECT_FALSE(cv->layoutAttributesForItemAtIndexPath({2, 0}));
}

TEST(FlowLayout, SettingAPropertyRelaysOutAndSizeChangeInvalidates) {
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize({100, 100});
    auto source = std::make_shared<CollectionSource>();
    source->counts = {3};
    auto cv = makeCollection(CGRect(0, 0, 320, 480), layout, source);
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->contentSize(), CGSize(320, 100));
    // Changing the item size takes effect on the next layout pass without an explicit invalidate.
    // At 200 wide only one item fits on a 320 line, centred at 60, and three lines make 3 × 100 +
    // 2 × 10 = 320.
    layout->setItemSize({200, 100});
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->contentSize(), CGSize(320, 320));
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 0})->frame(), CGRect(60, 0, 200, 100));
    // Scrolling keeps the layout; a new width redoes the lines.
    EXPECT_FALSE(layout->shouldInvalidateLayoutForBoundsChange(CGRect(0, 50, 320, 480)));
    // At 420 wide two items fit, 200 + 10 + 200 = 410, so the three take two lines: 2 × 100 + 10 =
    // 210.
    cv->setFrame(CGRect(0, 0, 420, 480));
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->contentSize(), CGSize(420, 210));
}

// ---- Left-aligned packing and the wrap rule.

TEST(LeftAlignedLayout, PacksFromTheLeftAndWrapsExactlyAtTheInsets) {
    struct WrapCase {
        const char* name;
        std::vector<CGFloat> widths;
        std::vector<CGPoint> origins;
    };
    // Width 375, insets 10/15/20/10 (line length 350), spacing 10 and 5.
    const std::vector<WrapCase> cases = {
        {"packed, spacing exactly 10", {50, 60, 70}, {{15, 10}, {75, 10}, {145, 10}}},
        {"an exact fit stays on the line", {170, 170, 30}, {{15, 10}, {195, 10}, {15, 45}}},
        {"half a point more wraps", {170, 170.5}, {{15, 10}, {15, 45}}},
        {"a fit the float sum overshoots by a hair still fits",
         {100.4, 137.8, 91.8},
         {{15, 10}, {125.4, 10}, {273.2, 10}}},
        {"too wide alone: own line at the inset", {400, 20}, {{15, 10}, {15, 45}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Items pack from the left inset 15 with exactly 10 between them, with no spreading. 170 +
        // 10 + 170 is exactly the 350 line and stays on it, while 170.5 wraps, to y 10 + 30 + 5 =
        // 45. The float case sums to 350 in exact arithmetic, so the fit test must tolerate
        // rounding just past it.
        auto layout = UICollectionViewLeftAlignedLayout::create();
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(5);
        layout->setSectionInset({10, 15, 20, 10});
        auto source = std::make_shared<CollectionSource>();
        source->counts = {qint64(c.widths.size())};
        const auto widths = c.widths;
        source->sizeFor = [widths](const IndexPath& ip) -> std::optional<CGSize> {
            return CGSize(widths[std::size_t(ip.item())], 30);
        };
        auto cv = makeCollection(CGRect(0, 0, 375, 667), layout, source);
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            // No layoutIfNeeded comes first; the attributes query is expected to give frames
            // without a prior layout pass.
            auto frame = cv->layoutAttributesForItemAtIndexPath({0, qint64(i)})->frame;
            EXPECT_NEAR(frame.origin.x, c.origins[i].x, 1e-9) << i;
            EXPECT_EQ(frame.origin.y, c.origins[i].y) << i;
        }
    }
}

// The role page's chip list: the page decides which chips to show with its
// own fit test, appends an expand chip and moves it to the right end of the
// row the layout gave it, in willDisplay; a dark strip behind the chips is
// sized from the last item's layout frame when the header shows.
TEST(LeftAlignedLayout, ExpandChipAndStripFollowTheLayout) {
    const CGFloat W = 375;
    const std::vector<CGFloat> impressions = {80, 95.5, 60, 120, 44.25, 101, 77, 66, 130, 58};
    for (bool expand : {false, true}) {
        SCOPED_TRACE(expand);
        // The page's list: rows counted with x + w + 10 + 10 > W.
        std::vector<CGFloat> shown;
        // Traces the page's own rule. With expand off, 80, 95.5 and 60 fill the first row, 120
        // wraps, and 44.25 and 101 follow. Then 77 would need a third row, so six chips show and
        // the loop stops. With expand on, all ten show over four rows.
        CGFloat x = 15;
        int wraps = 0;
        bool stopped = false;
        for (CGFloat w : impressions) {
            if (x + w + 10 + 10 > W) {
                if (wraps >= 1 && !expand) {
                    stopped = true;
                    break;
                }
                ++wraps;
                x = 15;
            }
            shown.push_back(w);
            x += w + 10;
        }
        // The chip is added when the list was cut short or wraps at least twice.
        const bool withChip = stopped || wraps >= 2;
        ASSERT_TRUE(withChip);
        std::vector<CGSize> sizes;
        for (CGFloat w : shown) sizes.push_back({w, 30});
        sizes.push_back({30, 30});  // the expand chip
        const qint64 chip = qint64(sizes.size() - 1);

        auto layout = UICollectionViewLeftAlignedLayout::create();
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(5);
        struct Insets : CollectionSource {
            DelegateAnswer<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                qint64 s) override {
                // Section 0 has no items, only its 360-high header, so section 1's 40-high header
                // ends at 400, where the strip must start.
                if (s == 1) return UIEdgeInsets(10, 15, 20, 10);
                return UIEdgeInsets();
            }
        };
        auto page = std::make_shared<Insets>();
        page->counts = {0, qint64(sizes.size())};
        page->headerSizes = {{0, {W, 360}}, {1, {W, 40}}};
        page->sizeFor = [sizes](const IndexPath& ip) -> std::optional<CGSize> {
            if (ip.section() != 1) return std::nullopt;
            return sizes[std::size_t(ip.item())];
        };
        auto strip = UIView::create(CGRect(0, 0, W, 0));
        page->onWillDisplayCell = [&](UICollectionView&, UICollectionViewCell& cell, const IndexPath& ip) {
            if (ip == IndexPath(1, chip)) {
                CGRect f = cell.frame();
                // Puts the chip's right edge 10 from the view's right, at x 375 − 40 = 335, while
                // keeping the row the layout chose.
                f.origin.x = W - (f.size.width + 10);
                cell.setFrame(f);
            }
        };
        page->onWillDisplaySupplementary = [&](UICollectionView& cv, UICollectionReusableView& view,
                                               const QString& kind, const IndexPath& ip) {
            if (kind != UICollectionElementKindSectionHeader || ip.section() != 1) return;
            // Keeps the strip behind the cells and headers, which is what the subviews check below
            // relies on.
            cv.sendSubviewToBack(strip.get());
            CGRect f = strip->frame();
            f.origin.y = view.frame().maxY();
            // Height runs from the header's bottom to 20 below the chip's layout frame.
            f.size.height = cv.layoutAttributesForItemAtIndexPath({1, chip})->frame.maxY() - f.origin.y + 20;
            strip->setFrame(f);
        };
        auto cv = makeCollection(CGRect(0, 0, W, 667), layout, page);
        cv->insertSubview(strip, 0);
        cv->layoutIfNeeded();

        auto chipCell = cv->cellForItemAtIndexPath({1, chip});
        ASSERT_TRUE(chipCell);
        const auto chipAttributes = *cv->layoutAttributesForItemAtIndexPath({1, chip});
        const auto before = *cv->layoutAttributesForItemAtIndexPath({1, chip - 1});
        EXPECT_EQ(chipCell->frame(), CGRect(W - 40, chipAttributes.frame.origin.y, 30, 30));
        // At the right end of its own row, never over the chip before it.
        if (before.frame.origin.y == chipAttributes.frame.origin.y) {
            // The 1e-9 slack allows the summed float widths to land exactly on the chip's edge.
            EXPECT_LE(before.frame.maxX() + 10, W - 40 + 1e-9);
        }
        // The move sticks through later passes while the layout is unchanged.
        cv->setContentOffset(CGPoint(0, 5));
        cv->layoutIfNeeded();
        cv->setContentOffset(CGPoint(0, 0));
        cv->layoutIfNeeded();
        EXPECT_EQ(cv->cellForItemAtIndexPath({1, chip})->frame().origin.x, W - 40);
        // The strip runs from the header's bottom to 20 below the last chip.
        EXPECT_EQ(strip->frame().origin.y, 400);
        EXPECT_EQ(strip->frame().maxY(), chipAttributes.frame.maxY() + 20);
        // The strip must stay first among the subviews after the cells and headers are added.
        EXPECT_EQ(cv->subviews().front(), strip);
    }
}

// ---- Layouts that change only the content size.

class HonorGridLayout : public UICollectionViewFlowLayout {
public:
    static std::shared_ptr<HonorGridLayout> create() {
        return std::shared_ptr<HonorGridLayout>(new HonorGridLayout);
    }
    // Height is one item height per pair of items, rounded up by integer division: 5 items give (5
    // + 1) / 2 = 3 rows and 0 give none. Width is fixed at 375, and spacing and insets don't
    // enter. collectionView() must be set when this runs.
    CGSize collectionViewContentSize() override {
        const qint64 n = collectionView()->numberOfItemsInSection(0);
        return CGSize(375, CGFloat((n + 1) / 2) * itemSize().height);
    }
};

class PictureStripLayout : public UICollectionViewFlowLayout {
public:
    static std::shared_ptr<PictureStripLayout> create() {
        return std::shared_ptr<PictureStripLayout>(new PictureStripLayout);
    }
    // Only when scrolling sideways does it replace the flow's size, with one 375-wide page per
    // item at the item height; vertical returns the flow's own size.
    CGSize collectionViewContentSize() override {
        if (scrollDirection() != UICollectionViewScrollDirection::horizontal) {
            return UICollectionViewFlowLayout::collectionViewContentSize();
        }
        return CGSize(CGFloat(collectionView()->numberOfItemsInSection(0)) * 375, itemSize().height);
    }
};

TEST(ContentSizeLayouts, TwoPerRowGridHeight) {
    for (auto [n, rows] : std::vector<std::pair<qint64, int>>{{0, 0}, {1, 1}, {4, 2}, {5, 3}}) {
        auto layout = HonorGridLayout::create();
        layout->setItemSize({187, 140});
        layout->setMinimumInteritemSpacing(0);
        layout->setMinimumLineSpacing(0);
        auto source = std::make_shared<CollectionSource>();
        source->counts = {n};
        auto cv = makeCollection(CGRect(0, 0, 375, 300), layout, source);
        cv->layoutIfNeeded();
        EXPECT_EQ(cv->contentSize(), CGSize(375, rows * 140.0)) << n;
        // The items themselves still come from the flow.
        if (n >= 2) {
            // Two 187-wide items fit in 375 with 1 to spare, and spreading puts the second at 375
            // − 187 = 188.
            EXPECT_EQ(cv->cellForItemAtIndexPath({0, 1})->frame(), CGRect(188, 0, 187, 140));
        }
    }
}

TEST(ContentSizeLayouts, OneScreenWidthPerPictureSideways) {
    auto layout = PictureStripLayout::create();
    layout->setScrollDirection(UICollectionViewScrollDirection::horizontal);
    layout->setItemSize({375, 617});
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    auto source = std::make_shared<CollectionSource>();
    source->counts = {4};
    auto cv = makeCollection(CGRect(0, 0, 375, 617), layout, source);
    cv->setPagingEnabled(true);
    cv->layoutIfNeeded();
    EXPECT_EQ(cv->contentSize(), CGSize(1500, 617));
    cv->scrollToItemAtIndexPath({0, 3}, UICollectionViewScrollPosition::left, false);
    // Scrolling item 3 to the left edge gives offset 3 × 375 = 1125, where only that page is
    // visible.
    EXPECT_EQ(cv->contentOffset(), CGPoint(1125, 0));
    EXPECT_EQ(cv->indexPathsForVisibleItems(), std::vector<IndexPath>{IndexPath(0, 3)});
    // Vertical: the flow's own size.
    layout->setScrollDirection(UICollectionViewScrollDirection::vertical);
    cv->layoutIfNeeded();
    // One 375-wide item per line with no spacing gives four lines of 617.
    EXPECT_EQ(cv->contentSize(), CGSize(375, 4 * 617));
}

}  // namespace
