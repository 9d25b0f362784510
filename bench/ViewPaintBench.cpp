/*
 * Times a snapshot at scale 2 of a fixed screen of image views and labels, against a baseline that
 * only allocates, clears and fills an image of the same pixel size. makeScene builds and lays out
 * the tree once, outside the timing, so each BM_PaintScene pass times view_snapshot::render alone.
 * BM_BareFill makes its image inside the loop, as render hands back a new image on each pass. main
 * runs both through runGuiBenchmarks with no preparation step.
 */
#include "bench/support/GuiBenchmarkMain.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"

#include <benchmark/benchmark.h>
#include <QtGui/QPainter>

namespace {

// A 375 x 667 screen of 20 rows: a picture and three CJK labels each.
std::shared_ptr<UIView> makeScene() {
    auto root = UIView::create(CGRect(0, 0, 375, 667));
    root->setBackgroundColor(UIColor::whiteColor());
    // The avatar is drawn once into a 28 x 28 point context at scale 2, and the same UIImage is
    // then set on all 20 image views.
    UIGraphicsImageContext ctx(CGSize(28, 28), false, 2);
    ctx.fillEllipse(CGRect(0, 0, 28, 28), UIColor::orangeColor());
    const UIImage avatar = ctx.image();
    for (int row = 0; row < 20; ++row) {
        // Rows are 33.3 points apart, so row 19 starts at 632.7 and its 28-point picture ends at
        // 662.7, inside the 667-point root.
        const CGFloat y = row * 33.3;
        auto image = UIImageView::create(CGRect(8, y + 2, 28, 28));
        image->setImage(avatar);
        root->addSubview(image);
        const QString texts[3] = {QStringLiteral("角色名字%1").arg(row),
                                  QStringLiteral("这是一条比较长的回答内容，会被截断在一行里显示出来"),
                                  QStringLiteral("%1分钟前").arg(row + 1)};
        // The time label takes the 57 points before an 8-point right margin: 310 + 57 = 367 = 375
        // - 8.
        const CGRect frames[3] = {CGRect(44, y + 2, 100, 14), CGRect(44, y + 16, 260, 16),
                                  CGRect(310, y + 2, 57, 14)};
        for (int i = 0; i < 3; ++i) {
            auto label = UILabel::create(frames[i]);
            // Only the middle label uses 14 points; the first and third use 12.
            label->setFont(UIFont::systemFontOfSize(i == 1 ? 14 : 12));
            label->setText(texts[i]);
            root->addSubview(label);
        }
    }
    // Laid out here, so the timed loop paints a tree that needs no further layout.
    root->layoutIfNeeded();
    return root;
}

void BM_PaintScene(benchmark::State& state) {
    auto scene = makeScene();
    for (auto _ : state) {
        // DoNotOptimize on the pixels keeps the compiler from dropping a render whose result is
        // otherwise unused.
        QImage image = view_snapshot::render(*scene, 2);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintScene)->Unit(benchmark::kMillisecond);

void BM_BareFill(benchmark::State& state) {
    for (auto _ : state) {
        // 750 x 1334 is the 375 x 667 point screen at device pixel ratio 2.
        QImage image(750, 1334, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        // A new QImage's pixels are not initialized, so the fill gives every pass the same cleared
        // start.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.fillRect(QRectF(0, 0, 375, 667), Qt::white);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BareFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runGuiBenchmarks(argc, argv);
}
