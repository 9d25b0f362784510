// Laying out and painting a question page of 25 main answers (ten shown, as
// the page opens) at 2x, against drawing the same texts alone.
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/replies/QuestionDetailResult.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "question/QuestionDetailViewController.h"

#include <benchmark/benchmark.h>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kAnswers = 25;
// Width in points; both images are twice this in pixels, so 750 px wide.
constexpr int kWidth = 375;

std::shared_ptr<QuestionDetailResult> benchDetail() {
    auto result = std::make_shared<QuestionDetailResult>();
    result->setSuccess(true);
    auto q = std::make_shared<QuestionModel>();
    q->id = "q1";
    q->title = "路飞";
    q->question = "如果可以和任何一个角色一起去冒险,你会选谁?为什么?";
    result->question = q;
    for (int i = 0; i < kAnswers; ++i) {
        auto a = std::make_shared<MainAnswerModel>();
        a->mainId = QString("a%1").arg(i);
        a->mainUserName = QString("角色名字%1").arg(i);
        // The sentence is repeated one to three times by i % 3 (i = 4 gives two copies, i = 5
        // three), so rows come in three heights.
        a->mainAnswer = QStringLiteral("这是第 %1 条回复,提到了@(娜美)。").arg(i).repeated(1 + i % 3);
        a->mainXiliNum = Number(qint64(i * 3));
        a->mainLevel = i % 5;
        a->jingCount = i % 2;
        (i < 5 ? result->answerNew : i < 10 ? result->answerAttention : result->answer).append(a);
    }
    return result;
}

// The question text first, then each answer's user name and answer text, in the order
// answerGroups() gives its groups.
QStringList benchTexts(const QuestionDetailResult& r) {
    QStringList texts{r.question->question};
    for (const auto* group : r.answerGroups())
        for (const auto& a : *group) texts << a->mainUserName << a->mainAnswer;
    return texts;
}

void BM_QuestionPageLayoutAndPaint(benchmark::State& state) {
    auto page = QuestionDetailViewController::create();
    page->view();
    page->replyArrived(benchDetail());
    auto table = page->tableView();
    // The frame is made as tall as the content, so the table's bounds take in every row and not
    // just one screen.
    table->setFrame(CGRect(0, 0, kWidth, table->contentSize().height));
    table->layoutIfNeeded();
    // The height is read after the layout above, so the image covers the whole content; the device
    // pixel ratio of 2 lets the painter work in points.
    QImage image(kWidth * 2, int(table->contentSize().height) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    // Each round reloads and lays out the table again before painting, so the time covers layout
    // as well as drawing.
    for (auto _ : state) {
        table->reloadData();
        table->layoutIfNeeded();
        QPainter painter(&image);
        table->paintTree(painter);
        // The painter is ended before DoNotOptimize, so every draw is flushed into the image it
        // guards.
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QuestionPageLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_QuestionPageTextsAlone(benchmark::State& state) {
    // The texts are gathered once, outside the timing, from a fresh copy of the same reply.
    const QStringList texts = benchTexts(*benchDetail());
    QImage image(kWidth * 2, 2400, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    const QFont font = UIFont::systemFontOfSize(15).qfont();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        int y = 0;
        for (const QString& text : texts) {
            // Each box is inset 10 points on both sides (355 wide) and 60 tall, while y steps by
            // 40, so neighbouring boxes overlap by 20 points.
            const QRect box(10, y, kWidth - 20, 60);
            painter.drawText(box, Qt::TextWordWrap, text);
            y += 40;
        }
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_QuestionPageTextsAlone)->Unit(benchmark::kMillisecond);

void prepareQuestionPageBench() {
    // Nothing answers here: the page's own requests fail, unread.
    Settings::set(QStringLiteral("api.baseUrl"), QStringLiteral("http://127.0.0.1:9"));
}

}  // namespace

int main(int argc, char** argv) {
    // prepareQuestionPageBench is handed over as the set-up step that runs before the benchmarks.
    return runGuiBenchmarks(argc, argv, &prepareQuestionPageBench);
}
