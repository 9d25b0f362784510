/*
 * Renders a pie chart view to an image and samples pixels to check where its sectors fall. ring()
 * builds a full 100-point disc whose turn starts at 180° and ends at 540°, one full circle,
 * holding a white then an orange element; each element's share of the turn follows its value, in
 * element order, counter-clockwise. The tests cover placement, zero and negative values, an
 * animated insert under a VirtualTime, and a saved sheet of holed rings from zero to four quarters
 * orange.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {
// 540 is 180 + 360, so the sectors fill one whole turn starting from the left.
std::shared_ptr<PieChartView> ring(CGFloat white, CGFloat orange) {
    auto pie = PieChartView::create(CGRect(0, 0, 100, 100));
    pie->setOuterRadius(50);
    pie->setInnerRadius(0);
    pie->setStartAngle(180);
    pie->setEndAngle(540);
    pie->insertElement({white, UIColor::whiteColor()}, 0, false);
    pie->insertElement({orange, UIColor::orangeColor()}, 1, false);
    return pie;
}
// Accepts a band of colours rather than one exact value.
bool isOrange(const QColor& c) {
    return c.red() > 200 && c.green() > 100 && c.green() < 180 && c.blue() < 50;
}
}  // namespace

TEST(PieChartView, SectorsRunCounterClockwiseFromTheStartAngle) {
    VirtualTime time;
    // One quarter orange after three quarters white, starting on the left and
    // turning counter-clockwise: white runs down, right and up; orange is the
    // last quarter, from the top back to the left.
    auto pie = ring(3, 1);
    // Rendering at scale 1 makes a pixel coordinate equal a point coordinate.
    const QImage image = view_snapshot::render(*pie, 1);
    EXPECT_EQ(image.pixelColor(10, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 90), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(90, 50), QColor(Qt::white));
    // With a 3:1 split, the last quarter runs from the top back to the left, so the upper-left
    // point (25,25) is orange while the upper-right one is white.
    EXPECT_TRUE(isOrange(image.pixelColor(25, 25)));
    EXPECT_EQ(image.pixelColor(75, 25), QColor(Qt::white));
    EXPECT_EQ(pie->elementAt(1).value, 1);
    EXPECT_EQ(pie->elementAt(5).value, 0);  // out of range: a blank element
}

TEST(PieChartView, NothingIsDrawnForAZeroSumAndNegativesCountAsZero) {
    VirtualTime time;
    auto pie = ring(0, 0);
    // With both values 0, the sample at (50,10) stays fully transparent.
    EXPECT_EQ(view_snapshot::render(*pie, 1).pixelColor(50, 10).alpha(), 0);
    // A value of -3 counts as 0, so orange takes the whole ring, which both the left and right
    // samples show.
    pie->setElementValue(0, -3);
    pie->setElementValue(1, 2);
    const QImage image = view_snapshot::render(*pie, 1);
    EXPECT_TRUE(isOrange(image.pixelColor(10, 50)));
    EXPECT_TRUE(isOrange(image.pixelColor(90, 50)));
}

TEST(PieChartView, AnAnimatedInsertGrowsOverTheDuration) {
    VirtualTime time;
    auto pie = PieChartView::create(CGRect(0, 0, 100, 100));
    pie->setOuterRadius(50);
    pie->setAnimationDuration(0.6);
    pie->insertElement({1, UIColor::whiteColor()}, 0, false);
    pie->insertElement({1, UIColor::orangeColor()}, 1, true);
    // Start 0, counter-clockwise: the orange half ends up below.
    EXPECT_EQ(view_snapshot::render(*pie, 1).pixelColor(50, 90), QColor(Qt::white));
    // Once the full 0.6-second duration has passed, the inserted orange half has grown to cover
    // the bottom sample.
    VirtualTime::advance(0.6);
    EXPECT_TRUE(isOrange(view_snapshot::render(*pie, 1).pixelColor(50, 90)));
}

TEST(PieChartView, RendersTheSignInRingsZeroToFourOfFour) {
    VirtualTime time;
    // Five cells of 110 points at scale 2 make a 1100×220-pixel sheet, each ring drawn 10 pixels
    // into its 220-pixel cell.
    QImage sheet(5 * 110 * 2, 110 * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(60, 60, 60));
    QPainter p(&sheet);
    for (int k = 0; k <= 4; ++k) {
        auto pie = ring(4 - k, k);
        pie->setInnerRadius(30);
        const QImage image = view_snapshot::render(*pie, 2);
        p.drawImage(QPointF(k * 220 + 10, 10), image);
        if (k > 0 && k < 4) {
            // Orange closes the turn: it ends on the left, coming from above.
            EXPECT_TRUE(isOrange(image.pixelColor(50, 50))) << k;
            EXPECT_EQ(image.pixelColor(50, 150), QColor(Qt::white)) << k;
        }
    }
    p.end();
    EXPECT_FALSE(saveTestImage(sheet, "pie-0-to-4.png").isEmpty());
}
