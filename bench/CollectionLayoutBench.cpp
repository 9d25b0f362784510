/*
 * Times a left-aligned collection layout of 60 text-sized chips in one 375×667 view in three ways:
 * a relayout after invalidation, the same relayout followed by a 2x render, and a full data
 * reload. Each benchmark builds a Scene once, outside the timed loop. Scene wires one Chips object
 * in as both data source and size delegate, then lays the view out, so the cells already exist
 * before timing starts. ChipCell is the cell type registered and dequeued under "Chip", so both
 * calls must use the same string.
 */
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewLeftAlignedLayout.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"

#include <benchmark/benchmark.h>
#include <QtGui/QImage>

namespace {

// A rounded light-gray chip whose label fills the content view; the constructor is protected, so
// instances come only from create.
class ChipCell : public UICollectionViewCell {
public:
    static std::shared_ptr<ChipCell> create() { return std::shared_ptr<ChipCell>(new ChipCell); }
    std::shared_ptr<UILabel> label = UILabel::create();

protected:
    // Starts with an empty frame, because the layout assigns each cell its real frame later.
    ChipCell() : UICollectionViewCell(CGRect()) {
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextAlignment(NSTextAlignment::center);
        contentView()->addSubview(label);
        setBackgroundColor(UIColor::colorWithWhite(0.94));
        layer()->setCornerRadius(5);
    }
    // The label follows the content view on every layout pass, since cell frames change after
    // construction.
    void layoutSubviews() override {
        UICollectionViewCell::layoutSubviews();
        label->setFrame(contentView()->bounds());
    }
};

// 60 tag chips whose widths come from their text, all on one screen.
struct Chips : UICollectionViewDataSource, UICollectionViewDelegateFlowLayout {
    QStringList texts;
    std::vector<CGFloat> widths;
    // Widths are measured once here, so each size query in the timed loops is a vector lookup with
    // no text measuring; the +10 adds 5 points on each side of the text.
    Chips() {
        const QString names[] = {QStringLiteral("火影"),       QStringLiteral("海贼王"),
                                 QStringLiteral("名侦探柯南"), QStringLiteral("银魂"),
                                 QStringLiteral("EVA"),        QStringLiteral("樱桃小丸子")};
        // Cycles through the six names: item 7 gets names[1], item 12 gets names[0].
        for (int i = 0; i < 60; ++i) {
            texts << names[i % 6];
            widths.push_back(TextMeasure::sizeWithFont(texts.back(), UIFont::systemFontOfSize(14)).width +
                             10);
        }
    }
    // Must stay at 60 to match texts and widths; a larger count would index past both.
    qint64 numberOfItemsInSection(UICollectionView&, qint64) override { return 60; }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& cv,
                                                                 const IndexPath& ip) override {
        // The identifier has to match the registerCellClass call in Scene.
        auto cell = cv.dequeueReusableCellAs<ChipCell>(QStringLiteral("Chip"), ip);
        cell->label->setText(texts[int(ip.item())]);
        return cell;
    }
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                  const IndexPath& ip) override {
        // Every chip is 30 high; only the width varies, and it comes from the table built in the
        // constructor.
        return CGSize(widths[std::size_t(ip.item())], 30);
    }
};

// Members are initialized in declaration order, so chips and layout already exist when the
// constructor body creates cv with that layout.
struct Scene {
    std::shared_ptr<Chips> chips = std::make_shared<Chips>();
    std::shared_ptr<UICollectionViewLeftAlignedLayout> layout = UICollectionViewLeftAlignedLayout::create();
    std::shared_ptr<UICollectionView> cv;
    Scene() {
        // These spacings and insets decide how many chips fit in 375×667; BM_Relayout60 checks
        // that all 60 do.
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(8);
        layout->setSectionInset({5, 10, 5, 10});
        cv = UICollectionView::create(CGRect(0, 0, 375, 667), layout);
        cv->registerCellClass<ChipCell>(QStringLiteral("Chip"));
        cv->setBackgroundColor(UIColor::whiteColor());
        cv->setDataSource(chips);
        cv->setCollectionDelegate(chips);
        // An untimed first layout, so the cells are created and queued before any benchmark loop
        // runs.
        cv->layoutIfNeeded();
    }
};

// The layout invalidated (as a reload of sizes does) and applied again to
// the 60 cells on screen.
void BM_Relayout60(benchmark::State& state) {
    Scene scene;
    // If fewer than 60 chips are visible, the run is reported as skipped rather than measuring a
    // partial screen.
    if (scene.cv->visibleCells().size() != 60) state.SkipWithError("not all 60 chips on screen");
    for (auto _ : state) {
        // Invalidating first gives the following layoutIfNeeded layout work to redo on every
        // iteration.
        scene.layout->invalidateLayout();
        scene.cv->layoutIfNeeded();
    }
}
BENCHMARK(BM_Relayout60)->Unit(benchmark::kMicrosecond);

// The same, then the screen drawn at 2x.
void BM_RelayoutAndPaint60At2x(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.layout->invalidateLayout();
        // The render happens after invalidation inside the loop, so each iteration pays for both
        // the layout and the drawing.
        QImage image = view_snapshot::render(*scene.cv, 2);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RelayoutAndPaint60At2x)->Unit(benchmark::kMillisecond);

// A full reload: counts, sizes and cells asked again, cells from the queue.
void BM_Reload60(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Reloading discards the shown data, so the layout pass asks the source again for counts,
        // sizes and cells.
        scene.cv->reloadData();
        scene.cv->layoutIfNeeded();
    }
}
BENCHMARK(BM_Reload60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
