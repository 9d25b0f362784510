#include "platform/ui/ViewSnapshot.h"

#include "platform/ui/LayerRasterization.h"

#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// This run's own output folder.
QString renderedDir() {
    return testOutputDir();
}

// Pixel colour at a point given in points.
QColor at(const QImage& image, double x, double y) {
    const double s = image.devicePixelRatio();
    return image.pixelColor(int(x * s), int(y * s));
}

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Draws a dark diagonal cross with drawRect, and lays out its child on demand.
class Crossed : public UIView {
public:
    static std::shared_ptr<Crossed> create(const CGRect& f) {
        return std::shared_ptr<Crossed>(new Crossed(f));
    }
    void drawRect(QPainter& p) override {
        p.fillRect(QRectF(0, bounds().size.height / 2 - 5, bounds().size.width, 10), Qt::black);
    }
    void layoutSubviews() override {
        if (!subviews().empty())
            subviews().front()->setFrame(CGRect(0, bounds().size.height - 100, bounds().size.width, 100));
    }

protected:
    using UIView::UIView;
};

}  // namespace

TEST(ViewSnapshot, OffWindowViewTallerThanTheScreen) {
    ASSERT_EQ(UIScreen::mainScreen().scale(), 2);
    // 375 x 1500: three bands, a rounded bordered card, a faded group and a
    // rotated square; the footer is placed by layout, which the snapshot forces.
    auto page = Crossed::create(CGRect(0, 0, 375, 1500));
    page->setBackgroundColor(UIColor::whiteColor());
    auto footer = UIView::create();
    footer->setBackgroundColor(UIColor::blueColor());
    page->addSubview(footer);

    auto top = UIView::create(CGRect(0, 0, 375, 300));
    top->setBackgroundColor(UIColor::redColor());
    page->addSubview(top);

    auto card = UIView::create(CGRect(40, 400, 200, 120));
    card->setBackgroundColor(UIColor::greenColor());
    card->layer()->setCornerRadius(20);
    card->layer()->setBorderWidth(2);
    card->layer()->setBorderColor(UIColor::blackColor());
    card->setClipsToBounds(true);
    auto overflow = UIView::create(CGRect(150, 60, 100, 100));  // clipped by the card
    overflow->setBackgroundColor(UIColor::orangeColor());
    card->addSubview(overflow);
    page->addSubview(card);

    // Group opacity: two overlapping children at alpha 0.5 on white read as
    // one flat 50% blue, not darker where they overlap.
    auto group = UIView::create(CGRect(40, 900, 200, 100));
    group->setAlpha(0.5);
    auto g1 = UIView::create(CGRect(0, 0, 120, 100));
    auto g2 = UIView::create(CGRect(80, 0, 120, 100));
    g1->setBackgroundColor(UIColor::blueColor());
    g2->setBackgroundColor(UIColor::blueColor());
    group->addSubview(g1);
    group->addSubview(g2);
    page->addSubview(group);

    auto diamond = UIView::create(CGRect(250, 1100, 60, 60));
    diamond->setBackgroundColor(UIColor::blackColor());
    diamond->setTransform(CGAffineTransform::makeRotation(M_PI / 4));
    page->addSubview(diamond);

    auto hidden = UIView::create(CGRect(0, 600, 375, 100));
    hidden->setBackgroundColor(UIColor::redColor());
    hidden->setHidden(true);
    page->addSubview(hidden);

    ASSERT_EQ(page->window(), nullptr);
    const QImage image = view_snapshot::render(*page);
    ASSERT_EQ(image.size(), QSize(750, 3000));
    const QString path = renderedDir() + "/snapshot-tall.png";
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();

    const QColor red(255, 0, 0), white(255, 255, 255), green(0, 255, 0), blue(0, 0, 255), black(0, 0, 0),
        orange(255, 127, 0);
    struct Probe {
        const char* what;
        double x, y;
        QColor expected;
    };
    const Probe probes[] = {
        {"top band", 10, 10, red},
        {"below the band", 10, 350, white},
        {"card body", 60, 430, green},
        {"card corner, outside the rounding", 41, 401, white},
        {"card border", 41, 460, black},
        {"child inside the card", 215, 490, orange},
        {"child clipped off the card", 260, 500, white},
        {"drawRect stripe in the middle", 10, 750, black},
        {"hidden view draws nothing", 10, 650, white},
        {"group overlap is flat", 140, 950, QColor(127, 127, 255)},
        {"group single layer", 60, 950, QColor(127, 127, 255)},
        {"rotated square centre", 280, 1130, black},
        {"rotated square: the old corner is empty", 252, 1102, white},
        {"rotated square: the tip reaches beyond the old frame", 280, 1089, black},
        {"footer placed by the forced layout", 10, 1450, blue},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(near(at(image, p.x, p.y), p.expected, 3))
            << p.what << ": " << at(image, p.x, p.y).name(QColor::HexArgb).toStdString();
    }
}

TEST(ViewSnapshot, BoundsOriginShiftsTheContentAndTransparencyIsKept) {
    auto scroller = UIView::create(CGRect(0, 0, 100, 100));
    auto item = UIView::create(CGRect(0, 150, 100, 20));
    item->setBackgroundColor(UIColor::redColor());
    scroller->addSubview(item);
    scroller->setBounds(CGRect(0, 100, 100, 100));
    const QImage image = view_snapshot::render(*scroller, 1);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(50, 10).alpha(), 0);  // not opaque
}

// Rasterising is a caching hint only: a snapshot is the same pixels either way.
TEST(ViewSnapshot, RasterisedLayersDrawTheSame) {
    auto root = UIView::create(CGRect(0, 0, 40, 30));
    root->setBackgroundColor(UIColor::whiteColor());
    auto child = Crossed::create(CGRect(5, 5, 30, 20));
    root->addSubview(child);
    EXPECT_FALSE(LayerRasterization::shouldRasterize(*child->layer()));
    const QImage plain = view_snapshot::render(*root, 2);
    LayerRasterization::setShouldRasterize(*child->layer(), true);
    LayerRasterization::setShouldRasterize(*root->layer(), true);
    EXPECT_TRUE(LayerRasterization::shouldRasterize(*child->layer()));
    EXPECT_FALSE(LayerRasterization::shouldRasterize(*UIView::create()->layer()));
    EXPECT_EQ(view_snapshot::render(*root, 2), plain);
}

// Frames of one size are drawn into kept memory: a frame someone still holds
// never changes, and a reused one starts clear of the last frame's pixels.
TEST(ViewSnapshot, AFrameStillHeldIsNeverDrawnOverAndAReusedOneStartsClear) {
    auto view = UIView::create(CGRect(0, 0, 40, 40));
    auto spot = UIView::create(CGRect(0, 0, 20, 20));
    spot->setBackgroundColor(UIColor::redColor());
    view->addSubview(spot);

    const QImage held = view_snapshot::render(*view, 1);
    spot->setFrame(CGRect(20, 20, 20, 20));
    const QImage next = view_snapshot::render(*view, 1);
    EXPECT_EQ(held.pixelColor(10, 10), QColor(255, 0, 0)) << "the held frame kept its pixels";
    EXPECT_EQ(held.pixelColor(30, 30).alpha(), 0);
    EXPECT_NE(held.constBits(), next.constBits());
    EXPECT_EQ(next.pixelColor(30, 30), QColor(255, 0, 0));

    // Nobody holds the frames any more: the next one reuses memory and must
    // not show the red square where it was.
    {
        const QImage dropped = view_snapshot::render(*view, 1);
        (void)dropped;
    }
    spot->setHidden(true);
    const QImage clear = view_snapshot::render(*view, 1);
    EXPECT_EQ(clear.pixelColor(30, 30).alpha(), 0);
    EXPECT_EQ(clear.pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(next.pixelColor(30, 30), QColor(255, 0, 0)) << "still held, still as drawn";

    // A caller that draws into its frame changes only its own copy.
    QImage mine = view_snapshot::render(*view, 1);
    mine.fill(Qt::blue);
    const QImage after = view_snapshot::render(*view, 1);
    EXPECT_EQ(after.pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(mine.pixelColor(5, 5), QColor(Qt::blue));
}
