// A column change of the home pager (every page built anew) and the next
// frame, side by side with drawing that frame alone. The home is launched in
// a sandbox with six stored columns, against an address that refuses
// connections, so that no reply lands inside the measurement.
#include "api/records/RoleTypeModel.h"
#include "app/AppEntry.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "feed/HomeViewController.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/support/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

namespace {

// Launches the whole app in a temporary sandbox and finds the home screen under the first tab's
// navigation stack.
struct HomePagerBenchApp {
    QTemporaryDir dir;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<HomeViewController> home;
    HomePagerBenchApp() {
        Sandbox::setRoot(dir.path());
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(LoopbackServer::closedPort());
        Settings::set(QStringLiteral("api.baseUrl"), address);
        Settings::set(QStringLiteral("api.downloadHost"), address);
        // These cache calls run before launch, because they decide what the app shows on start.
        HomeCacheTool::saveOneOpenCount();  // no guide, no first-run choice
        HomeCacheTool::expanded();
        QList<std::shared_ptr<RoleTypeModel>> stored;
        // Each name serves as both the column's name and its id.
        for (const char* name : {"动漫", "游戏", "影视", "小说", "明星", "历史"}) {
            auto type = std::make_shared<RoleTypeModel>();
            type->setName(QString::fromUtf8(name));
            type->setId(QString::fromUtf8(name));
            stored.append(type);
        }
        HomeCacheTool::saveCategoryList(stored);
        window = AppEntry::launch({});
        // Queued work and timers are drained and a display pass is run, so launch work finishes
        // before timing.
        VirtualTime::runUntilIdle();
        UIWindow::displayPass();
        // If the window's root, the first tab or the bottom of its stack is not of the expected
        // type, home stays null.
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(window->rootViewController()))
            if (auto nav = std::dynamic_pointer_cast<UINavigationController>(tabs->viewControllers().at(0)))
                home = std::dynamic_pointer_cast<HomeViewController>(nav->viewControllers().front());
    }
    // Detaches and hides the window, releases it, resets the application, then drains any work
    // those steps queued.
    ~HomePagerBenchApp() {
        window->setRootViewController(nullptr);
        window->setHidden(true);
        window.reset();
        UIApplication::sharedApplication().resetForTesting();
        VirtualTime::runUntilIdle();
    }
};

void BM_HomeColumnChangeAndNextFrame(benchmark::State& state) {
    // Declared before app, so it is destroyed after it and is still present while the destructor
    // runs runUntilIdle.
    VirtualTime time;
    HomePagerBenchApp app;
    if (!app.home) {
        state.SkipWithError("no home screen");
        return;
    }
    const CGFloat scale = UIScreen::mainScreen().scale();
    for (auto _ : state) {
        // Every iteration makes the same change, then drains the queued work and runs a display
        // pass before rendering.
        app.home->categoryViewControllerItemChangedType(2, 3, 3, 0);
        VirtualTime::runUntilIdle();
        UIWindow::displayPass();
        // Rendered at the main screen's scale, so the image size matches what that screen shows.
        QImage frame = app.window->renderImage(scale);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_HomeColumnChangeAndNextFrame)->Unit(benchmark::kMillisecond);

void BM_DrawHomeFrameAlone(benchmark::State& state) {
    VirtualTime time;
    // The home pointer is not needed here, because only the window is drawn.
    HomePagerBenchApp app;
    const CGFloat scale = UIScreen::mainScreen().scale();
    for (auto _ : state) {
        QImage frame = app.window->renderImage(scale);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_DrawHomeFrameAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
