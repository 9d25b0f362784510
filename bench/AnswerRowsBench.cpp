// A full screen of answer list rows (main answers and replies) and of
// question-page reply rows, laid out and painted at 2x with rows reused from
// the table's queue, against a bare QPainter fill of the same image.
#include "api/records/AnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/IndexPath.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "question/cells/AnswerCell.h"
#include "question/cells/ReAnswerCell.h"
#include "question/cells/SecondaryAnswerCell.h"

#include <benchmark/benchmark.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// One phone screen in points; 30 rows is more than a screen holds, so the table can hand rows back
// and reuse them.
constexpr int kBenchWidth = 375;
constexpr int kBenchHeight = 667;
constexpr int kBenchRows = 30;

// Cycles through three texts by i % 3, mixing plain text, @-mentions and an emoticon.
const QString& benchText(int i) {
    static const QStringList texts = {
        QStringLiteral("@(小龙女)你说得对，我也这么想。"),
        QStringLiteral("如果有一天你回到花果山，发现猴子们都不认识你了，你会怎么办呢？"),
        QStringLiteral("哈哈 @(孙悟空) 说得好 :) 还有 @(沙僧)"),
    };
    return texts.at(i % texts.size());
}

// Heights measured once per row on templates, as the hosts cache them.
struct AnswerListSource : UITableViewDataSource, UITableViewDelegate {
    // Each kind gets one template cell. Every row is measured on its template once, here, so the
    // timed loop never measures heights.
    AnswerListSource() {
        auto main = AnswerCell::create();
        auto reply = ReAnswerCell::create();
        for (int i = 0; i < kBenchRows; ++i) {
            auto a = std::make_shared<AnswerModel>();
            a->id = QString::number(i);
            // Rows 0, 3, 6 and so on get parentid "0" and the rest get "1"; isParent splits on
            // this into main answers and replies.
            a->parentid = i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1");
            a->name = QStringLiteral("孙悟空");
            a->hf_user_name = QStringLiteral("唐僧");
            a->answer = benchText(i);
            // The flag cycles through 0–19, and the number and honour fields vary by row, so rows
            // differ in content.
            a->flag = QString::number(i % 20);
            a->xiliNum = Number(qint64(i));
            a->honor_acquire = i % 2 == 0;
            a->honour_type = i % 2;
            answers.push_back(a);
            // The template is chosen by the same isParent test as cellForRowAtIndexPath, so each
            // height is measured on the kind of cell that shows it.
            AnswerBaseCell& t =
                a->isParent() ? static_cast<AnswerBaseCell&>(*main) : static_cast<AnswerBaseCell&>(*reply);
            t.setAnswer(a);
            heights.push_back(t.fittingHeightAtWidth(kBenchWidth));
        }
    }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return kBenchRows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        const auto& a = answers.at(std::size_t(p.row()));
        if (a->isParent()) {
            // Takes a cell from the table's queue, or a new one when the queue is empty, and fills
            // it for this row.
            auto cell = AnswerCell::cellWithTableView(t);
            cell->setAnswer(a);
            return cell;
        }
        auto cell = ReAnswerCell::cellWithTableView(t);
        cell->setAnswer(a);
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath& p) override {
        // Cached heights, so layout inside the timed loop costs no measuring.
        return heights.at(std::size_t(p.row()));
    }
    std::vector<std::shared_ptr<AnswerModel>> answers;
    std::vector<CGFloat> heights;
};

struct ReplySource : UITableViewDataSource, UITableViewDelegate {
    ReplySource() {
        auto templ = SecondaryAnswerCell::create();
        for (int i = 0; i < kBenchRows; ++i) {
            auto r = std::make_shared<SecondaryAnswerModel>();
            r->secondaryId = QString::number(i);
            r->secondaryUserName = QStringLiteral("白龙马");
            r->secondaryHfUserName = QStringLiteral("唐僧");
            r->secondaryAnswer = benchText(i);
            r->secondaryXiliNum = Number(qint64(i));
            r->secondaryHonorAcquire = i % 2 == 0;
            // jingCount cycles through 0–3, and only row 4 shows the tool view, so row shapes vary
            // down the list.
            r->jingCount = i % 4;
            r->showToolView = i == 4;
            replies.push_back(r);
            templ->setSecondaryAnswer(r);
            heights.push_back(templ->fittingHeightAtWidth(kBenchWidth));
        }
    }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return kBenchRows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& t, const IndexPath& p) override {
        const auto& r = replies.at(std::size_t(p.row()));
        // The reuse identifier depends on the reply, so each row draws from the queue of cells
        // that match its shape.
        auto cell = SecondaryAnswerCell::cellWithTableView(
            t, SecondaryAnswerCell::reuseIdentifierWithSecondaryAnswer(*r));
        cell->setSecondaryAnswer(r);
        return cell;
    }
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView&, const IndexPath& p) override {
        return heights.at(std::size_t(p.row()));
    }
    std::vector<std::shared_ptr<SecondaryAnswerModel>> replies;
    std::vector<CGFloat> heights;
};

template <class Source>
void benchScreenOfRows(benchmark::State& state) {
    // The source, the table and the first layout are set up before timing starts.
    auto source = std::make_shared<Source>();
    auto table = UITableView::create(CGRect(0, 0, kBenchWidth, kBenchHeight));
    // One shared object serves as both data source and delegate.
    table->setDataSource(source);
    table->setTableDelegate(source);
    table->layoutIfNeeded();
    // A 750×1334 pixel image with device pixel ratio 2, so painting in 375×667 points fills it at
    // 2x.
    QImage image(kBenchWidth * 2, kBenchHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        // Every visible row handed back and filled again from the queue.
        table->reloadData();
        table->layoutIfNeeded();
        // A fresh painter each iteration is ended before the image is read, so all painting is
        // finished inside the timing.
        QPainter painter(&image);
        table->paintTree(painter);
        painter.end();
        // Marks the pixels as used so the painting is not optimised away.
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_AnswerListScreen(benchmark::State& state) {
    benchScreenOfRows<AnswerListSource>(state);
}
BENCHMARK(BM_AnswerListScreen)->Unit(benchmark::kMillisecond);

void BM_ReplyRowsScreen(benchmark::State& state) {
    benchScreenOfRows<ReplySource>(state);
}
BENCHMARK(BM_ReplyRowsScreen)->Unit(benchmark::kMillisecond);

// Baseline: the same image filled white with no rows, so the difference from the screen benchmarks
// is the cost of the rows.
void BM_AnswerRowsBareFill(benchmark::State& state) {
    QImage image(kBenchWidth * 2, kBenchHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        QPainter painter(&image);
        // The rect is in points; at ratio 2 it covers all 750×1334 pixels.
        painter.fillRect(QRectF(0, 0, kBenchWidth, kBenchHeight), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_AnswerRowsBareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The setup passed in loads the system font that the cells' text is laid out with.
    return runGuiBenchmarks(argc, argv, [] { UIFont::loadSystemFont(); });
}
