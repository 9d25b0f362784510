/*
 * Times the image loader over 100 generated PNGs in three ways. In the first, a fresh loader and
 * an empty disk directory are made for each pass, and a FakeImageSource answers every fetch with
 * stored bytes. In the second, the disk is filled once and only the memory cache is emptied before
 * each pass. The third is a baseline that only decodes the same bytes on one thread. VirtualTime's
 * runUntilIdle drains queued work after the loads and after the responses, so each pass completes
 * inside its own iteration.
 */
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIImageView.h"

#include <benchmark/benchmark.h>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

namespace {

// 100 different 180 x 180 PNG pictures, about the size of list avatars at 2x.
QList<QByteArray> pictures() {
    QList<QByteArray> out;
    for (int i = 0; i < 100; ++i) {
        QImage image(180, 180, QImage::Format_ARGB32);
        // Hue i*3 runs from 0 to 297, and the circle's x offset 20 + i % 40 shifts, so each URL
        // gets its own bytes.
        image.fill(QColor::fromHsv(i * 3, 160, 220));
        QPainter p(&image);
        p.setPen(Qt::white);
        p.drawEllipse(20 + i % 40, 20, 120, 120);
        p.end();
        // Stored as encoded PNG so that every bench has to decode compressed bytes.
        out.append(UIImage(image).pngData());
    }
    return out;
}

QString urlOf(int i) {
    return QStringLiteral("http://img.bench/%1.png").arg(i);
}

// Fetch answered from memory bytes, decode off main, disk write, memory insert
// and display: the whole path of a first visit to a screen of 100 pictures.
void BM_DecodeAndCache100Images(benchmark::State& state) {
    const QList<QByteArray> bytes = pictures();
    VirtualTime time;
    QList<std::shared_ptr<UIImageView>> views;
    // The views are made once, outside the timed loop, and each pass reuses them.
    for (int i = 0; i < 100; ++i) views.append(UIImageView::create(CGRect(0, 0, 90, 90)));
    for (auto _ : state) {
        // Paused so that making a new temporary directory, source and loader stays out of the
        // measurement; the new directory gives each pass an empty disk cache.
        state.PauseTiming();
        QTemporaryDir dir;
        auto source = std::make_shared<FakeImageSource>();
        auto loader = ImageLoader::create(source, dir.path());
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) loader->load(views[i], urlOf(i));
        // Drains the loads' queued work so the 100 requests are pending before the source answers
        // them.
        time.runUntilIdle();
        for (int i = 0; i < 100; ++i) source->respond(urlOf(i), bytes[i]);
        time.runUntilIdle();
        benchmark::DoNotOptimize(views[99]->image().isNull());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
// Real time, because the decode runs off main and main-thread CPU time alone would not show it.
BENCHMARK(BM_DecodeAndCache100Images)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100 pictures shown again from the disk cache (memory emptied).
void BM_DiskHits100Images(benchmark::State& state) {
    const QList<QByteArray> bytes = pictures();
    VirtualTime time;
    QTemporaryDir dir;
    auto source = std::make_shared<FakeImageSource>();
    auto loader = ImageLoader::create(source, dir.path());
    QList<std::shared_ptr<UIImageView>> views;
    for (int i = 0; i < 100; ++i) views.append(UIImageView::create(CGRect(0, 0, 90, 90)));
    // Untimed warm-up: one full load-and-respond round leaves all 100 pictures in the loader's
    // disk directory.
    for (int i = 0; i < 100; ++i) loader->load(views[i], urlOf(i));
    time.runUntilIdle();
    for (int i = 0; i < 100; ++i) source->respond(urlOf(i), bytes[i]);
    time.runUntilIdle();
    for (auto _ : state) {
        // Emptying memory first makes each of the 100 loads go to disk instead of memory.
        loader->clearMemory();
        for (int i = 0; i < 100; ++i) loader->load(views[i], urlOf(i));
        time.runUntilIdle();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DiskHits100Images)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: decoding the 100 PNGs on one thread, nothing else.
void BM_BaselineDecode100Images(benchmark::State& state) {
    const QList<QByteArray> bytes = pictures();
    for (auto _ : state)
        for (const QByteArray& b : bytes) benchmark::DoNotOptimize(UIImage::imageWithData(b).isNull());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BaselineDecode100Images)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
