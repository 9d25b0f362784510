// A long use: the question page opened from the home feed, scrolled and left,
// 1,000 times, against the sample server on loopback. Reports the peak
// resident memory of the last 100 rounds against the first 100, and fails
// when the live view or controller count is not back at its start after a
// round (a page, a cell or a controller that keeps itself alive).
#include "api/records/QuestionModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/LiveObjectCount.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/QuestionDetailOpener.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"

#include <benchmark/benchmark.h>
#include <QtCore/QFile>

#include <algorithm>

namespace {

// A question of the sample server's with a page of answers.
const QString kLongUseQuestionId = QStringLiteral("3102");
constexpr int kLongUseRounds = 1000;  // ZEPH_LONG_USE_ROUNDS for a shorter trial run

// The process's resident peak since the last reset, in KiB (Linux).
qint64 longUsePeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

// Starts a new peak from the current resident size.
bool longUseResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QString longUseScreen(AppHarness& app) {
    auto screen = view_tree::visibleScreen(*app.window());
    return screen ? view_tree::screenName(*screen) : QString();
}

struct LongUseApp {
    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
    std::shared_ptr<UIViewController> home;

    void settle() {
        app.settle(driver);
        driver.advance(1);  // slides and fades run out
        app.settle(driver);
    }

    // The home feed with its guide and column editor put away; false when the
    // question page does not open over it.
    bool start() {
        if (!app.started() || !app.launch()) return false;
        settle();
        driver.tapPoint(CGPoint(187, 333));  // a first-open guide goes at the first touch
        settle();
        for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
            if (driver.isVisible(*arrow)) driver.tapView(*arrow);
        settle();
        home = view_tree::visibleScreen(*app.window());
        if (!home || !home->navigationController()) return false;
        if (!openQuestion()) return false;
        // The first open's hint over the page goes at a tap.
        driver.tapPoint(CGPoint(187, 333));
        settle();
        leaveQuestion();
        return view_tree::visibleScreen(*app.window()) == home;
    }

    // As a feed row opens it: through the opener, onto the home's stack.
    bool openQuestion() {
        auto question = std::make_shared<QuestionModel>();
        question->id = kLongUseQuestionId;
        if (!QuestionDetailOpener::openQuestion(
                home->navigationController(), question,
                QuestionDetailParam::paramWithUserId({}, kLongUseQuestionId, {}, {})))
            return false;
        settle();
        return longUseScreen(app) == QStringLiteral("QuestionDetailViewController");
    }

    void scrollQuestion() {
        const CGSize size = UIScreen::mainScreen().bounds().size;
        for (int i = 0; i < 3; ++i) {
            driver.swipe(CGPoint(size.width / 2, size.height * 0.75),
                         CGPoint(size.width / 2, size.height * 0.25));
            settle();
        }
        driver.swipe(CGPoint(size.width / 2, size.height * 0.25),
                     CGPoint(size.width / 2, size.height * 0.75));
        settle();
    }

    void leaveQuestion() {
        driver.goBack();
        settle();
    }
};

void BM_QuestionPageThousandRounds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LongUseApp use;
        if (!use.start()) {
            state.SkipWithError("the question page does not open over the home feed");
            return;
        }
        // One round first: cells kept for reuse and the caches' first fill
        // are not growth.
        if (!use.openQuestion()) {
            state.SkipWithError("the question page did not open");
            return;
        }
        use.scrollQuestion();
        use.leaveQuestion();
        const qint64 viewsAtStart = LiveObjectCount::views();
        const qint64 controllersAtStart = LiveObjectCount::controllers();
        const int rounds = std::max(20, qEnvironmentVariableIntValue("ZEPH_LONG_USE_ROUNDS") > 0
                                            ? qEnvironmentVariableIntValue("ZEPH_LONG_USE_ROUNDS")
                                            : kLongUseRounds);
        const int window = rounds / 10;  // the first and the last tenth
        qint64 firstPeak = 0;
        qint64 lastPeak = 0;
        state.ResumeTiming();
        for (int round = 0; round < rounds; ++round) {
            if (round == 0 || round == rounds - window) longUseResetPeak();
            if (!use.openQuestion()) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("round %1: the question page did not open").arg(round)));
                return;
            }
            use.scrollQuestion();
            use.leaveQuestion();
            const qint64 views = LiveObjectCount::views();
            const qint64 controllers = LiveObjectCount::controllers();
            if (views != viewsAtStart || controllers != controllersAtStart) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("round %1: live views %2 -> %3, controllers %4 -> %5")
                                   .arg(round)
                                   .arg(viewsAtStart)
                                   .arg(views)
                                   .arg(controllersAtStart)
                                   .arg(controllers)));
                return;
            }
            if (round == window - 1) firstPeak = longUsePeakKiB();
            if (round == rounds - 1) lastPeak = longUsePeakKiB();
        }
        state.PauseTiming();
        state.counters["rounds"] = rounds;
        state.counters["peak_first_tenth_MiB"] = double(firstPeak) / 1024;
        state.counters["peak_last_tenth_MiB"] = double(lastPeak) / 1024;
        state.counters["last_to_first"] = firstPeak > 0 ? double(lastPeak) / double(firstPeak) : 0;
        state.counters["views"] = double(viewsAtStart);
        state.counters["controllers"] = double(controllersAtStart);
        if (firstPeak <= 0 || lastPeak <= 0)
            state.SkipWithError("no resident peak to read");
        else if (double(lastPeak) > double(firstPeak) * 1.05)
            state.SkipWithError("the resident peak grew by more than 5 %");
        use.app.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuestionPageThousandRounds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
