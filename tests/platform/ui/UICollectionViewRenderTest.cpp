/*
 * Checks a paging card-strip layout built on the flow layout, and renders grids to images for
 * visual inspection. ReviewStripLayout makes each card the collection view's frame size. It scales
 * each visible card through scaleAt by the card centre's distance from the strip's middle, and
 * snaps proposed offsets to the nearest card centre. ReviewSource invalidates that layout whenever
 * the item count is asked and colours the cards. The grid tests share GridSource and gridView,
 * which register the label cell and title views under the identifiers GridSource dequeues, then
 * check content sizes and frames around a saved snapshot at scale 2.
 */
#include "CollectionTestSupport.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Fails the calling test and prints the name when saveTestImage reports an empty path; ASSERT in
// this void helper returns only from the helper, not from the test.
void save(const QImage& image, const QString& name) {
    ASSERT_FALSE(saveTestImage(image, name).isEmpty()) << name.toStdString();
}

// The review screen's card strip: one card fills the strip, cards shrink with
// their distance from the centre, and a released drag rests on a card.
class ReviewStripLayout : public UICollectionViewFlowLayout {
public:
    // Wide strips would otherwise scale far cards to zero or mirror them.
    static constexpr CGFloat minimumScale = 0.05;

    // The constructor is protected, so instances only come from here, already owned by a
    // shared_ptr.
    static std::shared_ptr<ReviewStripLayout> create() {
        return std::shared_ptr<ReviewStripLayout>(new ReviewStripLayout);
    }
    // Maps a card's signed offset from the strip's middle to a scale. The scale is 1 up to 150
    // points on either side, then falls by 0.004 per point, floored at minimumScale. For 200: 1 +
    // 0.6 × (1 − 200/150) = 0.8. At 0 the raw 1.6 is capped to 1, and at 400 the raw 0 is raised
    // to 0.05.
    static CGFloat scaleAt(CGFloat distance) {
        return std::max(minimumScale, std::min<CGFloat>(1, 1 + 0.6 * (1 - std::abs(distance) / 150)));
    }

    // Makes each card exactly the frame's size with no inset or gap, laid out horizontally. Card n
    // therefore spans n × width to (n + 1) × width, so six cards in a 375 strip give a content
    // width of 2250.
    void prepareLayout() override {
        UICollectionViewFlowLayout::prepareLayout();
        setItemSize(collectionView()->frame().size);
        setSectionInset(UIEdgeInsets());
        setScrollDirection(UICollectionViewScrollDirection::horizontal);
        setMinimumLineSpacing(0);
    }
    // Scrolling moves the bounds origin; answering true makes every offset change recompute the
    // attributes, so the scales below follow the offset.
    bool shouldInvalidateLayoutForBoundsChange(const CGRect&) override { return true; }
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const CGRect& rect) override {
        auto list = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
        // Only cards meeting the on-screen rectangle get a transform; the rest keep the base
        // layout's attributes. At offset 187.5 on a 375 strip the middle is 375, so card 0 (centre
        // 187.5) and card 1 (centre 562.5) are both 187.5 away and scale to 0.85.
        const CGRect visible(collectionView()->contentOffset(), collectionView()->frame().size);
        for (auto& a : list) {
            if (!visible.intersects(a.frame)) continue;
            const CGFloat s = scaleAt(a.center().x - visible.midX());
            a.transform = CGAffineTransform::makeScale(s, s);
        }
        return list;
    }
    // Among cards meeting the proposed viewport, picks the one whose centre is nearest the
    // viewport's middle and shifts the offset by that difference; the velocity argument is
    // ignored. For a proposed 560 on a 375 strip the middle is 747.5; card 1's centre is −185 away
    // and card 2's +190, so the strip rests at 375. Under the strict less-than, a tie keeps the
    // earlier card in the list.
    CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint) override {
        const CGSize size = collectionView()->frame().size;
        // Starts larger than any real distance, so the first card examined always replaces it.
        CGFloat adjustment = FLT_MAX;
        const CGFloat centre = proposed.x + size.width / 2;
        for (const auto& a : layoutAttributesForElementsInRect(CGRect(proposed, size))) {
            if (std::abs(a.center().x - centre) < std::abs(adjustment)) adjustment = a.center().x - centre;
        }
        return CGPoint(proposed.x + adjustment, proposed.y);
    }

protected:
    ReviewStripLayout() = default;
};

// Data source for the strip; the weak pointer reaches the layout without keeping it alive.
struct ReviewSource : CollectionSource {
    std::weak_ptr<UICollectionViewLayout> layout;
    // Each count query invalidates the strip layout before answering with the base class's count,
    // so the layout is rebuilt around every data pass.
    qint64 numberOfItemsInSection(UICollectionView& cv, qint64 s) override {
        if (auto l = layout.lock()) l->invalidateLayout();  // as the screen does
        return CollectionSource::numberOfItemsInSection(cv, s);
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& cv,
                                                                 const IndexPath& ip) override {
        auto cell = CollectionSource::cellForItemAtIndexPath(cv, ip);
        // Four colours cycle by item index, so neighbouring cards always differ in the snapshot.
        static const UIColor colors[] = {
            UIColor::colorWithRed(0.89, 0.35, 0.31), UIColor::colorWithRed(0.2, 0.5, 0.85),
            UIColor::colorWithRed(0.3, 0.7, 0.4), UIColor::colorWithRed(0.95, 0.7, 0.2)};
        cell->setBackgroundColor(colors[ip.item() % 4]);
        cell->layer()->setCornerRadius(12);
        return cell;
    }
};

// Each test gets a phone-sized key window; build then attaches a strip of the chosen width and
// card count.
class ReviewStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
    }
    // Links source to layout before the collection exists, so every count query it makes can reach
    // the layout; the final layout pass builds the cells before any assertion.
    void build(CGFloat width, qint64 cards) {
        layout = ReviewStripLayout::create();
        source = std::make_shared<ReviewSource>();
        source->layout = layout;
        source->counts = {cards};
        cv = makeCollection(CGRect(0, 0, width, 500), layout, source);
        cv->setDecelerationRate(0.01);
        window->addSubview(cv);
        cv->layoutIfNeeded();
    }
    // Reads the x scale of the card's transform. The item must be on screen, since off-screen
    // items have no cell.
    CGFloat scaleOf(qint64 item) { return cv->cellForItemAtIndexPath({0, item})->transform().a; }

    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<ReviewStripLayout> layout;
    std::shared_ptr<ReviewSource> source;
    std::shared_ptr<UICollectionView> cv;
};

// Covers both signs, the flat zone up to 150, the linear fall (200 → 0.8, 300 → 0.4, 375 → 0.1)
// and the floor from 400 on.
TEST_F(ReviewStripTest, ScaleByDistanceWithAFloor) {
    const struct {
        CGFloat distance;
        CGFloat scale;
    } cases[] = {{0, 1},      {150, 1},   {-150, 1},   {200, 0.8}, {300, 0.4},
                 {-300, 0.4}, {375, 0.1}, {400, 0.05}, {900, 0.05}};
    for (const auto& c : cases)
        EXPECT_NEAR(ReviewStripLayout::scaleAt(c.distance), c.scale, 1e-12) << c.distance;
}

TEST_F(ReviewStripTest, CardsScaleAsTheStripScrolls) {
    // One card fills the 375 strip, so at offset 0 only one cell is built, at full scale.
    build(375, 6);
    EXPECT_EQ(cv->contentSize(), CGSize(375 * 6, 500));
    EXPECT_EQ(scaleOf(0), 1);
    EXPECT_EQ(cv->visibleCells().size(), 1u);
    cv->setContentOffset(CGPoint(187.5, 0));  // halfway between cards 0 and 1
    EXPECT_NEAR(scaleOf(0), 0.85, 1e-12);
    EXPECT_NEAR(scaleOf(1), 0.85, 1e-12);
    // At offset 75 the middle is 262.5: card 0 is 75 away and stays at 1, while card 1 is 300 away
    // and drops to 0.4.
    cv->setContentOffset(CGPoint(75, 0));
    EXPECT_NEAR(scaleOf(0), 1, 1e-12);
    EXPECT_NEAR(scaleOf(1), ReviewStripLayout::scaleAt(300), 1e-12);
    // The card keeps its layout frame; only the drawing shrinks.
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 1})->bounds().size, CGSize(375, 500));
    // 562.5 = 375 + 375 / 2, card 1's unscaled centre.
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 1})->center(), CGPoint(562.5, 250));
}

TEST_F(ReviewStripTest, AWideStripClampsFarCardsInsteadOfMirroringThem) {
    build(1000, 3);
    cv->setContentOffset(CGPoint(100, 0));
    // Card 1's centre is 900 from the middle: the bare formula gives -2.
    EXPECT_EQ(scaleOf(1), ReviewStripLayout::minimumScale);
    // transform.d is the y scale; a positive value shows the clamped card is not flipped.
    EXPECT_GT(cv->cellForItemAtIndexPath({0, 1})->transform().d, 0);
}

// Each proposal rests on the nearer card start. 560 stays at 375 while 570 moves on to 750,
// because the midpoint between those starts is 562.5.
TEST_F(ReviewStripTest, SnapsToTheNearestCard) {
    build(375, 6);
    const struct {
        CGFloat proposed;
        CGFloat rest;
    } cases[] = {{0, 0}, {100, 0}, {200, 375}, {400, 375}, {560, 375}, {570, 750}, {1875, 1875}};
    for (const auto& c : cases) {
        EXPECT_EQ(layout->targetContentOffsetForProposedContentOffset(CGPoint(c.proposed, 0), CGPoint()).x,
                  c.rest)
            << c.proposed;
    }
    // A real drag past the middle of the first card: the strip comes to rest
    // on card 1, not in between.
    UIDriver driver(window);
    // The finger moves 310 points left in 0.4 s. The offset is then past 187.5, where card 1
    // becomes the nearer card, but not yet at 375.
    driver.drag({{{350, 250}, 0}, {{280, 250}, 0.1}, {{200, 250}, 0.2}, {{120, 250}, 0.3}, {{40, 250}, 0.4}});
    EXPECT_GT(cv->contentOffset().x, 187.5);
    EXPECT_LT(cv->contentOffset().x, 375);
    // Two virtual seconds let the deceleration end; the snap then leaves card 1 centred at full
    // scale.
    driver.advance(2);
    EXPECT_EQ(cv->contentOffset().x, 375);
    EXPECT_EQ(scaleOf(1), 1);
    // Count queries happened during the flow, so ReviewSource invalidated the layout along the
    // way.
    EXPECT_GT(source->countAsks, 0);
}

TEST_F(ReviewStripTest, RendersMidScroll) {
    build(375, 4);
    // At offset 110 the middle is 297.5. Card 0 is 110 away (full scale) and card 1 is 265 away,
    // giving 1 + 0.6 × (1 − 265/150) = 0.54.
    cv->setContentOffset(CGPoint(110, 0));
    UIDriver driver(window);
    driver.settle();
    save(view_snapshot::render(*cv, 2), QStringLiteral("collection-review-strip.png"));
    EXPECT_NEAR(scaleOf(0), ReviewStripLayout::scaleAt(110), 1e-12);
    EXPECT_NEAR(scaleOf(1), ReviewStripLayout::scaleAt(265), 1e-12);
}

// ---- Grids drawn for a look.

class LabelCell : public UICollectionViewCell {
public:
    static std::shared_ptr<LabelCell> create() { return std::shared_ptr<LabelCell>(new LabelCell); }
    std::shared_ptr<UILabel> label = UILabel::create();

protected:
    LabelCell() : UICollectionViewCell(CGRect()) {
        label->setTextAlignment(NSTextAlignment::center);
        label->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        contentView()->addSubview(label);
    }
    // Sets the label to the content view's bounds on every layout pass, in addition to the
    // autoresizing mask set in the constructor.
    void layoutSubviews() override {
        UICollectionViewCell::layoutSubviews();
        label->setFrame(contentView()->bounds());
    }
};

// Header or footer view whose label is inset 10 points on each side and spans the full height.
class TitleView : public UICollectionReusableView {
public:
    static std::shared_ptr<TitleView> create() { return std::shared_ptr<TitleView>(new TitleView); }
    std::shared_ptr<UILabel> label = UILabel::create();

protected:
    TitleView() : UICollectionReusableView(CGRect()) { addSubview(label); }
    void layoutSubviews() override {
        label->setFrame(CGRect(10, 0, bounds().size.width - 20, bounds().size.height));
    }
};

// Grid data source: counts come from the base class, and texts, when set, names each item.
struct GridSource : CollectionSource {
    QStringList texts;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& cv,
                                                                 const IndexPath& ip) override {
        auto cell = cv.dequeueReusableCellAs<LabelCell>(QStringLiteral("Label"), ip);
        // With no texts each cell shows section-item, such as 1-3. Otherwise texts is indexed
        // directly and must hold an entry for every item.
        cell->label->setText(texts.isEmpty() ? QStringLiteral("%1-%2").arg(ip.section()).arg(ip.item())
                                             : texts[int(ip.item())]);
        cell->label->setFont(UIFont::systemFontOfSize(14));
        cell->label->setTextColor(UIColor::colorWithWhite(0.24));
        cell->setBackgroundColor(UIColor::colorWithRed(241 / 255.0, 241 / 255.0, 241 / 255.0));
        cell->layer()->setCornerRadius(5);
        cell->layer()->setBorderWidth(0.5);
        cell->layer()->setBorderColor(UIColor::colorWithWhite(0.8));
        return cell;
    }
    // Headers and footers share the Title identifier, and kind picks the text, font size and
    // background. Headers show the 1-based section number and footers the section's count, so
    // counts must cover every section.
    DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView& cv, const QString& kind, const IndexPath& ip) override {
        auto view = cv.dequeueReusableSupplementaryViewAs<TitleView>(kind, QStringLiteral("Title"), ip);
        const bool header = kind == UICollectionElementKindSectionHeader;
        view->label->setText(header ? QStringLiteral("第%1组").arg(ip.section() + 1)
                                    : QStringLiteral("共%1项").arg(counts[std::size_t(ip.section())]));
        view->label->setFont(UIFont::systemFontOfSize(header ? 15 : 12));
        view->setBackgroundColor(header ? UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0, 0.15)
                                        : UIColor::colorWithWhite(0.95));
        return view;
    }
};

// Returns a white collection view with the identifiers GridSource dequeues already registered: the
// label cell as Label and TitleView as Title for both header and footer. GridSource serves as both
// data source and delegate.
std::shared_ptr<UICollectionView> gridView(std::shared_ptr<UICollectionViewLayout> layout,
                                           const std::shared_ptr<GridSource>& source, CGRect frame) {
    auto cv = UICollectionView::create(frame, std::move(layout));
    cv->registerCellClass<LabelCell>(QStringLiteral("Label"));
    cv->registerSupplementaryViewClass<TitleView>(UICollectionElementKindSectionHeader,
                                                  QStringLiteral("Title"));
    cv->registerSupplementaryViewClass<TitleView>(UICollectionElementKindSectionFooter,
                                                  QStringLiteral("Title"));
    cv->setBackgroundColor(UIColor::whiteColor());
    cv->setDataSource(source);
    cv->setCollectionDelegate(source);
    return cv;
}

TEST(CollectionRender, ThreeColumnGridWithHeadersAndFooters) {
    auto layout = UICollectionViewFlowLayout::create();
    layout->setItemSize({110, 60});
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(10);
    layout->setSectionInset({10, 10, 10, 10});
    layout->setHeaderReferenceSize({375, 36});
    layout->setFooterReferenceSize({375, 24});
    auto source = std::make_shared<GridSource>();
    source->counts = {7, 4};
    auto cv = gridView(layout, source, CGRect(0, 0, 375, 500));
    const QImage image = view_snapshot::render(*cv, 2);
    save(image, QStringLiteral("collection-grid.png"));
    // Section 0 is header 36, top inset 10, three rows of 60 (seven items in three columns) with
    // two gaps of 10, bottom inset 10 and footer 24. Section 1 is the same but with two rows and
    // one gap.
    EXPECT_EQ(cv->contentSize(),
              CGSize(375, 36 + 10 + 60 * 3 + 20 + 10 + 24 + 36 + 10 + 60 * 2 + 10 + 10 + 24));
    // Column starts 10, 132.5 and 255; the lone last item of section 0 centred.
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 4})->frame().origin.x, 132.5);
    // Item 6 is alone on the third row and centred: (355 − 110) / 2 + 10 = 132.5.
    EXPECT_EQ(cv->cellForItemAtIndexPath({0, 6})->frame().origin.x, 132.5);
    // Scale 2 doubles the 375 × 500 frame.
    EXPECT_EQ(image.size(), QSize(750, 1000));
}

TEST(CollectionRender, LeftAlignedChipCloud) {
    // Chips are sized by measured text width plus 10 and are 30 tall; the left-aligned layout
    // packs them from the left inset.
    auto layout = UICollectionViewLeftAlignedLayout::create();
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(8);
    layout->setSectionInset({5, 10, 5, 10});
    layout->setHeaderReferenceSize({375, 30});
    auto source = std::make_shared<GridSource>();
    source->texts = {QStringLiteral("火影忍者"),   QStringLiteral("海贼王"),  QStringLiteral("名侦探柯南"),
                     QStringLiteral("进击的巨人"), QStringLiteral("龙珠"),    QStringLiteral("钢之炼金术师"),
                     QStringLiteral("银魂"),       QStringLiteral("死神"),    QStringLiteral("灌篮高手"),
                     QStringLiteral("樱桃小丸子"), QStringLiteral("哆啦A梦"), QStringLiteral("EVA")};
    source->counts = {qint64(source->texts.size())};
    const QStringList texts = source->texts;
    // Captures a copy of the texts, so sizeFor does not refer back into the source.
    source->sizeFor = [texts](const IndexPath& ip) -> std::optional<CGSize> {
        return CGSize(
            TextMeasure::sizeWithFont(texts[int(ip.item())], UIFont::systemFontOfSize(14)).width + 10, 30);
    };
    auto cv = gridView(layout, source, CGRect(0, 0, 375, 200));
    const QImage image = view_snapshot::render(*cv, 2);
    save(image, QStringLiteral("collection-chips.png"));
    // Packed: each chip 10 after the one before on its row, rows 38 apart.
    for (qint64 i = 1; i < source->counts[0]; ++i) {
        const CGRect prev = cv->layoutAttributesForItemAtIndexPath({0, i - 1})->frame;
        const CGRect f = cv->layoutAttributesForItemAtIndexPath({0, i})->frame;
        // A chip on the same row starts 10 after its predecessor. A chip on a new row starts at
        // the left inset of 10, 30 + 8 below, and only because it would have ended past 365, the
        // width less the right inset.
        if (f.origin.y == prev.origin.y) {
            EXPECT_NEAR(f.origin.x, prev.maxX() + 10, 1e-9);
        } else {
            EXPECT_EQ(f.origin.x, 10);
            EXPECT_EQ(f.origin.y, prev.origin.y + 38);
            EXPECT_GT(prev.maxX() + 10 + f.size.width, 365);  // it really did not fit
        }
    }
}

}  // namespace
