// One keystroke in the custom role picker over a 20,000-role table: the
// search, the reload and the layout of the visible rows, next to the bare
// name search alone on the same table and text.
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "roles/CustomRoleViewController.h"
#include "roles/RolesRegistration.h"
#include "shell/stores/CacheRoleModel.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>

#include <random>

namespace {

constexpr int kRoles = 20000;
// One character of a common name: about one role in twenty holds it.
const QString kTyped = QStringLiteral("路");

struct Setup {
    QTemporaryDir dir;
    Setup() {
        Sandbox::setRoot(dir.path());
        const QString pool = QStringLiteral(
            "林黛玉贾宝玉薛宝钗王熙凤孙悟空猪八戒沙和尚唐僧路飞索隆娜美鸣人佐助小樱卡卡西柯南灰原哀"
            "夏目贵志猫咪老师银时新八神乐亚瑟王saberArcherLancerAlice");
        std::mt19937 rng(11);
        CacheRoleModel::List roles;
        for (int i = 0; i < kRoles; ++i) {
            auto r = std::make_shared<CacheRoleModel>();
            r->id = QString::number(100000 + i);
            r->categoryId = QString::number(i % 40);
            r->url = QStringLiteral("http://img.example.invalid/role/%1.jpg").arg(r->id);
            const int len = 2 + int(rng() % 5);
            for (int c = 0; c < len; ++c) r->name += pool.at(int(rng() % pool.size()));
            roles << r;
        }
        CacheRoleModel::replaceWithArray(roles);
        ImageLoader::setShared(ImageLoader::create(std::make_shared<FakeImageSource>()));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// What the picker does for one edit of its field.
void BM_PickerKeystroke(benchmark::State& state) {
    setup();
    auto picker = CustomRoleViewController::create();
    picker->loadViewIfNeeded();
    picker->searchTextFiled()->setText(kTyped);
    for (auto _ : state) {
        picker->searchAction();
        picker->tableView()->layoutIfNeeded();
        benchmark::DoNotOptimize(picker->searchResult().size());
    }
    state.counters["matches"] = double(picker->searchResult().size());
}
BENCHMARK(BM_PickerKeystroke)->Unit(benchmark::kMillisecond);

// The floor: the name search alone.
void BM_BareNameSearch(benchmark::State& state) {
    setup();
    qsizetype found = 0;
    for (auto _ : state) {
        found = CacheRoleModel::findWithName(kTyped).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_BareNameSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv, [] {
        UIFont::loadSystemFont();
        registerRolesTypes();
    });
}
