// Binding the honors grid's tiles: 30 records whose badges carry all five
// pieces (each composed over the bare badge at 2x), tiles reused, against a
// bare QPainter fill of a tile-sized image.
#include "api/records/HonorModel.h"
#include "bench/support/GuiBenchmarkMain.h"
#include "honor/HonorRegistration.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINib.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kHtbTiles = 30;

std::shared_ptr<HonorModel> htbRecord(int i) {
    auto honor = std::make_shared<HonorModel>();
    honor->role_id = QString::number(1000 + i);
    honor->user_name = QStringLiteral("角色%1").arg(i);
    honor->praise_num = 10 + i;
    // Every task earned, none composed: five pieces over the bare badge.
    for (QString* star : {&honor->honor_reply_one, &honor->honor_attention, &honor->honor_share,
                          &honor->honor_praise, &honor->honor_question, &honor->honor_reply_two})
        *star = QStringLiteral("true");
    return honor;
}

void BM_HonorTilesBind30(benchmark::State& state) {
    QTemporaryDir dir;
    Sandbox::setRoot(dir.path());
    VirtualTime time;
    QList<std::shared_ptr<HonorModel>> records;
    for (int i = 0; i < kHtbTiles; ++i) records << htbRecord(i);
    // Two screens' worth of reused tiles, as a scrolling grid keeps them.
    std::vector<std::shared_ptr<HonorCollectionViewCell>> tiles;
    for (int i = 0; i < 8; ++i) {
        auto views = UINib::loadNibNamed(HonorCollectionViewCell::nibName());
        tiles.push_back(std::dynamic_pointer_cast<HonorCollectionViewCell>(views.back()));
    }
    for (auto _ : state) {
        for (int i = 0; i < kHtbTiles; ++i) tiles[i % tiles.size()]->setHonor(records[i]);
        benchmark::DoNotOptimize(tiles.front().get());
    }
    for (auto& tile : tiles) tile->stopRotating();
    state.SetItemsProcessed(state.iterations() * kHtbTiles);
}
BENCHMARK(BM_HonorTilesBind30)->Unit(benchmark::kMillisecond);

void BM_HonorTileBareFill(benchmark::State& state) {
    QImage image(187 * 2, 199 * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        for (int i = 0; i < kHtbTiles; ++i) {
            QPainter painter(&image);
            painter.fillRect(QRectF(0, 0, 187, 199), Qt::white);
            painter.end();
        }
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations() * kHtbTiles);
}
BENCHMARK(BM_HonorTileBareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv, [] {
        UIFont::loadSystemFont();
        registerHonorTypes();
    });
}
