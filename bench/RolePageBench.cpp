// The role page with 40 impressions expanded: the chip list rebuilt, the
// collection laid out and the screen painted at 2x, against a bare QPainter
// fill of a screen-sized image.
#include "api/records/ImpressionModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/RolesRegistration.h"
#include "roles/VirtualRoleInfoViewController.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Forty chips, more than one screen shows, so the list must expand before all of them appear.
constexpr int kRpbImpressions = 40;

// The page with a record given directly, without its requests.
class RpbPage : public VirtualRoleInfoViewController {
public:
    // A plain new wrapped in a shared_ptr, so the page owns itself like other pages.
    static std::shared_ptr<RpbPage> create() { return std::shared_ptr<RpbPage>(new RpbPage()); }
    // Sets the protected record directly, in place of the reply the page would otherwise wait for.
    void setInfo(std::shared_ptr<VirtualRoleInfoModel> info) { virtualInfo_ = std::move(info); }
};

std::shared_ptr<VirtualRoleInfoModel> rpbRecord() {
    auto info = std::make_shared<VirtualRoleInfoModel>();
    info->rolename = QStringLiteral("白夜");
    info->sc = std::make_shared<VirtualRoleMoreInfo>();
    info->sc->relation = QStringLiteral("青梅竹马");
    info->sc->totalScore = 230;
    for (int i = 0; i < kRpbImpressions; ++i) {
        auto chip = std::make_shared<ImpressionModel>();
        chip->id = QString::number(i);
        chip->name = QStringLiteral("印象%1").arg(i);
        // Support counts cycle through 0 to 12 (chip 27 gets 1).
        chip->supportCount = i % 13;
        info->impression_labels << chip;
    }
    return info;
}

void BM_RolePageExpanded40(benchmark::State& state) {
    QTemporaryDir dir;
    // The sandbox sits in a temporary folder that is removed when the benchmark returns.
    Sandbox::setRoot(dir.path());
    VirtualTime time;
    auto window = UIWindow::create();
    window->makeKeyAndVisible();
    auto page = RpbPage::create();
    page->setInfo(rpbRecord());
    auto collection = page->collectionView();
    // The collection goes into a visible window before its data is built and laid out.
    window->addSubview(collection);
    page->initImpressData();
    collection->layoutIfNeeded();
    // Expand once through the chip, as the user would.
    const auto& labels = page->impressionLabels();
    // The chip list is read after initImpressData, and the last item of section 1 is the one
    // selected.
    page->didSelectItemAtIndexPath(*collection, IndexPath(1, labels.size() - 1));
    for (auto _ : state) {
        // Each round rebuilds the chip data, lays it out again and renders a 2x snapshot, so all
        // three steps are timed.
        page->initImpressData();
        collection->layoutIfNeeded();
        QImage shot = view_snapshot::render(*collection, 2);
        benchmark::DoNotOptimize(shot.bits());
    }
    // Reports how many labels the page holds after the last round.
    state.counters["chips"] = double(page->impressionLabels().size());
}
BENCHMARK(BM_RolePageExpanded40)->Unit(benchmark::kMillisecond);

void BM_RolePageBareFill(benchmark::State& state) {
    const CGRect screen = UIScreen::mainScreen().bounds();
    for (auto _ : state) {
        // The image is created inside the loop, so its allocation is timed along with the fill.
        QImage image(int(screen.width() * 2), int(screen.height() * 2), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        QPainter painter(&image);
        painter.fillRect(QRectF(0, 0, screen.width(), screen.height()), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RolePageBareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The font is loaded and the roles types are registered before any benchmark runs.
    return runGuiBenchmarks(argc, argv, [] {
        UIFont::loadSystemFont();
        registerRolesTypes();
    });
}
