// The launch to the home tab's first frame, side by side with drawing that
// frame alone. The launch is the second one in its sandbox (the stores are
// there, the guide is not), against an address that refuses connections, so
// that no reply lands inside the measurement.
#include "app/AppEntry.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

namespace {

void closeLaunchedWindow(std::shared_ptr<UIWindow>& window) {
    window->setRootViewController(nullptr);
    window->setHidden(true);
    window.reset();
    UIApplication::sharedApplication().resetForTesting();
    VirtualTime::runUntilIdle();
    // The refused requests land here, as they would in the app long before
    // its next launch: left pending, each launch would queue behind all the
    // earlier ones.
    const QDeadlineTimer deadline(2000);
    while (!AppEntry::repliesLanded() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A sandbox that has seen one launch already.
struct LaunchBenchSandbox {
    QTemporaryDir dir;
    LaunchBenchSandbox() {
        Sandbox::setRoot(dir.path());
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::closedPort());
        Settings::set(QStringLiteral("api.baseUrl"), address);
        Settings::set(QStringLiteral("api.downloadHost"), address);
        auto window = AppEntry::launch({});
        VirtualTime::runUntilIdle();
        UIWindow::displayPass();
        closeLaunchedWindow(window);
    }
};

void BM_LaunchToHomeFirstFrame(benchmark::State& state) {
    VirtualTime time;
    LaunchBenchSandbox sandbox;
    const CGFloat scale = UIScreen::mainScreen().scale();
    for (auto _ : state) {
        auto window = AppEntry::launch({});
        VirtualTime::runUntilIdle();
        UIWindow::displayPass();
        QImage frame = window->renderImage(scale);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        closeLaunchedWindow(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToHomeFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DrawHomeFirstFrameAlone(benchmark::State& state) {
    VirtualTime time;
    LaunchBenchSandbox sandbox;
    const CGFloat scale = UIScreen::mainScreen().scale();
    auto window = AppEntry::launch({});
    VirtualTime::runUntilIdle();
    UIWindow::displayPass();
    for (auto _ : state) {
        QImage frame = window->renderImage(scale);
        benchmark::DoNotOptimize(frame.constBits());
    }
    closeLaunchedWindow(window);
}
BENCHMARK(BM_DrawHomeFirstFrameAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
