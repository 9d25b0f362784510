// One frame of the all-categories screen at 2x: its letter-grouped rows laid
// out and painted while scrolling (rows reused), against a bare QPainter fill
// of the same image.
#include "api/records/RoleTypeModel.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "feed/AllCategoryViewController.h"
#include "feed/CategorySelection.h"
#include "feed/FeedRegistration.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kCrbWidth = 375;
constexpr int kCrbHeight = 667;

QList<std::shared_ptr<RoleTypeModel>> crbRoleTypes() {
    // Varied initials (Chinese, Latin and digit-led names) give many groups.
    const QStringList stems = {"火影", "海贼",   "柯南",   "银魂",   "死神",      "龙珠",
                               "妖尾", "王者",   "原神",   "阴阳师", "梦幻",      "魔兽",
                               "星露", "琅琊榜", "Bleach", "abc",    "3月的狮子", "#标签"};
    QList<std::shared_ptr<RoleTypeModel>> out;
    for (int i = 0; i < 90; ++i) {
        auto t = std::make_shared<RoleTypeModel>();
        t->roleTypeId = QString::number(100 + i);
        t->roleTypeName = stems[i % stems.size()] + QString::number(i / stems.size());
        out << t;
    }
    return out;
}

void BM_AllCategoriesFrame(benchmark::State& state) {
    QTemporaryDir dir;
    Sandbox::setRoot(dir.path());
    // The screen groups its rows after it appears: let its queued work and short delays run.
    VirtualTime time;
    auto screen = AllCategoryViewController::create();
    screen->setType(CategorySelection::homeCategory());
    screen->setCategoryList(crbRoleTypes());
    auto window = UIWindow::create();
    window->makeKeyAndVisible();
    window->setRootViewController(BaseNavigationController::create(screen));
    window->layoutIfNeeded();
    VirtualTime::advance(0.5);
    auto table = screen->tableView();
    table->layoutIfNeeded();
    if (table->visibleCells().size() < 8) state.SkipWithError("the screen shows too few rows");
    QImage image(kCrbWidth * 2, kCrbHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bool down = false;
    for (auto _ : state) {
        // A screen further on, then back: every shown row is a reused one.
        down = !down;
        table->setContentOffset(CGPoint(0, down ? kCrbHeight : 0));
        table->layoutIfNeeded();
        QPainter painter(&image);
        window->paintTree(painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    window->setRootViewController(nullptr);
}
BENCHMARK(BM_AllCategoriesFrame)->Unit(benchmark::kMillisecond);

void BM_CategoryBareFill(benchmark::State& state) {
    QImage image(kCrbWidth * 2, kCrbHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(QRectF(0, 0, kCrbWidth, kCrbHeight), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_CategoryBareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv, [] {
        UIFont::loadSystemFont();
        registerFeedTypes();
    });
}
