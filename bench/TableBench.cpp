// Laying out and painting a full-screen table of 30 mixed label rows at 2x,
// against a bare QPainter fill of the same image.
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <benchmark/benchmark.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kRows = 30;
constexpr int kWidth = 375;
constexpr int kHeight = 667;

// Rows of one, two and three lines of title over a detail text.
struct Source : UITableViewDataSource, UITableViewDelegate {
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return kRows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        auto cell = t.dequeueReusableCell("Row");
        if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::subtitle, "Row");
        cell->textLabel()->setNumberOfLines(0);
        cell->textLabel()->setText(QString("问题 %1 ").arg(p.row()).repeated(int(p.row() % 3) * 4 + 1));
        cell->detailTextLabel()->setText(QStringLiteral("回答 %1 · 角色名字").arg(p.row() * 7));
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath& p) override {
        return CGFloat(44 + (p.row() % 3) * 20);
    }
};

void BM_TableLayoutAndPaint(benchmark::State& state) {
    auto source = std::make_shared<Source>();
    // As tall as the content, so all 30 rows are laid out and painted.
    auto table = UITableView::create(CGRect(0, 0, kWidth, kHeight));
    table->setDataSource(source);
    table->setTableDelegate(source);
    table->numberOfSections();  // builds the model, so the content size is known
    table->setFrame(CGRect(0, 0, kWidth, table->contentSize().height));
    table->layoutIfNeeded();
    if (table->visibleCells().size() != size_t(kRows)) state.SkipWithError("not every row is shown");
    QImage image(kWidth * 2, int(table->contentSize().height) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        table->reloadData();
        table->layoutIfNeeded();
        QPainter painter(&image);
        table->paintTree(painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_TableLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_BareFill(benchmark::State& state) {
    const int height = kRows * 64;
    QImage image(kWidth * 2, height * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(QRectF(0, 0, kWidth, height), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_BareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv, [] { UIFont::loadSystemFont(); });
}
