// One frame of the news list at 2x after a reload (a page arriving, a read
// mark): a screen of news rows laid out and painted, with the row heights
// from a warm cache, against the same rows measured on the template cell on
// every pass. The table's own cache empties on every reload, so the warm one
// is kept beside it, as the list's index-path cache holds between reloads.
#include "api/records/NewsModel.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/IndexPath.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "search/cells/NewsCell.h"

#include <benchmark/benchmark.h>
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kNrbRows = 60;
// 375 x 667 points is the table's frame; the painted image is twice that in pixels.
constexpr int kNrbWidth = 375;
constexpr int kNrbHeight = 667;

// Serves as both data source and delegate. With `cached` set, row heights are kept in `heights`,
// which lives outside the table and so survives each reloadData; without it, every height is
// measured again.
struct NrbSource : UITableViewDataSource, UITableViewDelegate {
    explicit NrbSource(bool cached) : cached(cached) {
        for (int n = 0; n < kNrbRows; ++n) {
            auto item = std::make_shared<NewsModel>();
            item->id = QStringLiteral("n%1").arg(n);
            // Every third row (n = 0, 3, 6, ...) gets the long title and the rest get the short
            // one, so the measured heights differ from row to row.
            item->title =
                n % 3 ? QStringLiteral("第%1条：动画新番定档，主演阵容公布").arg(n)
                      : QStringLiteral(
                            "第%1条：年度国漫盘点，十部作品入围，其中三部改编自同名小说，另有两部原创")
                            .arg(n);
            item->image_one_url = QStringLiteral("http://img.test/a%1.png").arg(n);
            item->image_two_url = QStringLiteral("http://img.test/b%1.png").arg(n);
            item->questionnum = n * 3;
            items.push_back(item);
        }
    }
    // Each news item is its own one-row section, so p.section() is the index into items.
    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return kNrbRows; }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return 1; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        auto cell = t.dequeueReusableCellAs<NewsCell>(NewsCell::nibName());
        cell->setNewsModel(items[size_t(p.section())]);
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        auto item = items[size_t(p.section())];
        // Cached path: a hit returns at once; a miss falls through to the template-cell
        // measurement and then stores the result under the index path.
        if (cached) {
            auto it = heights.constFind(p);
            if (it != heights.constEnd()) return *it;
        }
        // Lays the item into the template cell registered under NewsCell's nib name and returns
        // the height that layout gives.
        const CGFloat h = t.heightForCellWithIdentifier(NewsCell::nibName(), [item](UITableViewCell& c) {
            static_cast<NewsCell&>(c).setNewsModel(item);
        });
        if (cached) heights.insert(p, h);
        return h;
    }
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView&, qint64) override { return 10.0; }
    // A 40-point header on every fifth section (0, 5, 10, ...); the others get 0.01.
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView&, qint64 s) override {
        return s % 5 ? 0.01 : 40.0;
    }
    bool cached;
    QHash<IndexPath, CGFloat> heights;
    std::vector<std::shared_ptr<NewsModel>> items;
};

void nrbFrame(benchmark::State& state, bool cached) {
    // The source is shared with the table as both data source and delegate, and it outlives every
    // reload in the loop.
    auto source = std::make_shared<NrbSource>(cached);
    auto table = UITableView::create(CGRect(0, 0, kNrbWidth, kNrbHeight), UITableViewStyle::grouped);
    NewsCell::registerNib();
    table->registerCellNib(NewsCell::nibName(), NewsCell::nibName());
    table->setEstimatedRowHeight(159.5);
    table->setDataSource(source);
    table->setTableDelegate(source);
    // This untimed first layout also fills the cached variant's heights for the rows it lays out,
    // so the timed passes start warm.
    table->layoutIfNeeded();
    // Fewer than three visible rows would leave too little of a frame to compare.
    if (table->visibleCells().size() < 3) state.SkipWithError("the screen shows too few rows");
    // Device pixel ratio 2 maps the table's point coordinates onto the 750 x 1334 pixel image.
    QImage image(kNrbWidth * 2, kNrbHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // Each pass is one frame: reload, lay out, and paint the whole tree into the same image.
    for (auto _ : state) {
        table->reloadData();
        table->layoutIfNeeded();
        QPainter painter(&image);
        table->paintTree(painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_NewsFrameHeightsCached(benchmark::State& state) {
    nrbFrame(state, true);
}
BENCHMARK(BM_NewsFrameHeightsCached)->Unit(benchmark::kMillisecond);
void BM_NewsFrameHeightsMeasured(benchmark::State& state) {
    nrbFrame(state, false);
}
BENCHMARK(BM_NewsFrameHeightsMeasured)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv, [] {
        UIFont::loadSystemFont();
        // Before the benchmarks run, loads the system font and installs a shared loader backed by
        // a FakeImageSource for the cells' image URLs.
        ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>()));
    });
}
