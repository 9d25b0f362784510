// Capturing an essence picture of six answers with replies (two composing
// passes around one drawing, measured heights kept in the records) against
// drawing the same composed tree once.
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "essence/views/EssenceGenerateView.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/EssenceGenerateViewDataSource.h"

#include <benchmark/benchmark.h>
#include <QtGui/QImage>

namespace {

// Hands the composer one fixed question and six answers with two replies each; every call returns
// the same shared lists built once in the constructor.
struct BenchPicture : EssenceGenerateViewDataSource {
    BenchPicture() {
        question = std::make_shared<QuestionModel>();
        question->setQuestionName(QStringLiteral("孙悟空"));
        question->setQuestionContent(
            QStringLiteral("如果有一天你回到花果山,发现猴子们都不认识你了,你会怎么办?"));
        // Each reply names its answer's author as the one replied to, and its id joins the two
        // indices, for example "2-1".
        for (int i = 0; i < 6; ++i) {
            auto a = std::make_shared<MainAnswerModel>();
            a->mainId = QString::number(i);
            a->mainUserName = QStringLiteral("答主%1").arg(i);
            a->mainAnswer = QStringLiteral(
                "先把金箍棒拿出来转一圈,它们一看就知道是我。要是还不认,就给每只猴子摘一个桃。");
            for (int k = 0; k < 2; ++k) {
                auto r = std::make_shared<SecondaryAnswerModel>();
                r->secondaryId = QStringLiteral("%1-%2").arg(i).arg(k);
                r->secondaryUserName = QStringLiteral("回复者%1").arg(k);
                r->secondaryHfUserName = a->mainUserName;
                r->secondaryAnswer = QStringLiteral("哈哈,桃子这个办法好,我也想要一个。");
                a->answerSecondaryVos.append(r);
            }
            answers.append(a);
        }
    }
    std::shared_ptr<QuestionModel> essenceGenerateViewQuestion(EssencePictureComposer&) override {
        return question;
    }
    QList<std::shared_ptr<MainAnswerModel>> essenceGenerateViewAnswerList(EssencePictureComposer&) override {
        return answers;
    }
    // The display type and direction are fixed constants, so every run composes the same layout.
    quint64 essenceGenerateViewDisplayType(EssencePictureComposer&) override { return 0; }
    DelegateAnswer<quint64> essenceGenerateViewDirection(EssencePictureComposer&) override { return 1; }

    std::shared_ptr<QuestionModel> question;
    QList<std::shared_ptr<MainAnswerModel>> answers;
};

void BM_EssenceCapture(benchmark::State& state) {
    auto source = std::make_shared<BenchPicture>();
    auto composer = EssenceGenerateView::create(CGRect(0, 0, 375, 667));
    composer->setDataSource(source);
    // Composed once before timing, so each capture starts from a tree that has already been
    // loaded.
    composer->reloadDataAndReturnHeight();
    // The result of capView is handed to DoNotOptimize so that the capture can't be optimized
    // away.
    for (auto _ : state) benchmark::DoNotOptimize(composer->capView());
}
BENCHMARK(BM_EssenceCapture)->Unit(benchmark::kMillisecond);

void BM_EssenceDrawOnce(benchmark::State& state) {
    auto source = std::make_shared<BenchPicture>();
    auto composer = EssenceGenerateView::create(CGRect(0, 0, 375, 667));
    composer->setDataSource(source);
    composer->reloadDataAndReturnHeight();
    // The same tree at the capture's full height, drawn as it stands.
    composer->setFrame(CGRect(0, 0, 375, composer->orginalHeight()));
    composer->reloadDataAndReturnHeight();
    // One untimed render first, so the loop times only repeated draws of a tree that has already
    // been drawn.
    view_snapshot::render(*composer, 2);
    for (auto _ : state) benchmark::DoNotOptimize(view_snapshot::render(*composer, 2));
}
BENCHMARK(BM_EssenceDrawOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
