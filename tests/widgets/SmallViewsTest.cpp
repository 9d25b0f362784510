/*
 * Checks four small widgets by drawing, tapping and ownership: where an ExtensionUILabel puts its
 * text vertically, how a PenetrateContainerView passes touches through its empty area, how a
 * LoadMoreView's tip label fills the strip, and the name tag that AutoLayoutDebugging keeps on a
 * view. The pixel helper scans a scale-2 snapshot for dark, opaque rows. Label placement is
 * therefore judged from what is drawn, not from frames. Each TEST_F runs in the WidgetScreen
 * fixture, which supplies the window that views are added to and the driver that taps and settles
 * them.
 */
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/AutoLayoutDebugging.h"
#include "widgets/ExtensionUILabel.h"
#include "widgets/LoadMoreView.h"
#include "widgets/PenetrateContainerView.h"

using namespace widget_pixels;

namespace {

// First and last rows (points) holding ink, or -1 when none.
std::pair<CGFloat, CGFloat> smallViewsInkRows(const QImage& image) {
    // Both rows stay at -1 when no pixel qualifies. The returned pair is then negative, and the
    // caller's ASSERT_GE(top, 0) stops that case.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Ink means more than half opaque and low in red, that is dark text; a white or
            // transparent background never counts. One hit is enough for a row, so the break moves
            // on to the next row.
            if (c.alpha() > 128 && c.red() < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    // Snapshots are rendered at scale 2, so halving turns pixel rows into points; for example,
    // rows 20 and 60 give 10 and 30 pt.
    return {first / 2.0, last / 2.0};
}

class SmallViewsTest : public WidgetScreen {};

TEST_F(SmallViewsTest, AlignedLabelPutsItsTextAtTopMiddleOrBottom) {
    struct Case {
        int alignment;
        const char* where;
    } cases[] = {{0, "top"}, {1, "middle"}, {2, "bottom"}, {5, "middle"}, {-1, "middle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        auto label = ExtensionUILabel::create(CGRect(0, 0, 200, 100));
        EXPECT_EQ(label->verticalAlignment(), ExtensionUILabel::alignMiddle);
        label->setText(QStringLiteral("角色问答"));
        label->setTextAlignment(NSTextAlignment::center);
        label->setVerticalAlignment(c.alignment);
        const QImage image = view_snapshot::render(*label, 2);
        const auto [top, bottom] = smallViewsInkRows(image);
        ASSERT_GE(top, 0);
        // The midpoint of the inked rows is compared with 50, the centre of the 100 pt tall label,
        // allowing 4 pt either way.
        const CGFloat middle = (top + bottom) / 2;
        if (QString(c.where) == "top") {
            // Top and bottom placement each allow 8 pt of slack from the label's 0 and 100 pt
            // edges.
            EXPECT_LT(top, 8);
        }
        if (QString(c.where) == "bottom") {
            EXPECT_GT(bottom, 92);
        }
        if (QString(c.where) == "middle") {
            EXPECT_NEAR(middle, 50, 4);
        }
        if (c.alignment == 5) saveTestImage(image, QStringLiteral("aligned_label_5.png"));
        // Centred across, whatever the vertical place.
        const CGRect r = label->textRectForBounds(label->bounds(), 1);
        // The probe sits 6 pt left of where centred text of width r.size.width would begin (100 is
        // half the 200 pt width), on the ink's middle row, doubled into pixels. For example, a 64
        // pt wide text rect gives x = (100 - 32 - 6) * 2 = 124.
        EXPECT_LT(image.pixelColor(int(100 - r.size.width / 2 - 6) * 2, int(middle * 2)).alpha(), 10);
    }
}

TEST_F(SmallViewsTest, PassThroughContainerKeepsItsSubviewsTouches) {
    // The button behind has the same frame as the container, so a tap on the container's empty
    // area lands either on the container or on this button.
    auto behind = UIButton::create(CGRect(0, 100, 375, 300));
    int behindTaps = 0;
    behind->addAction([&](UIControl&) { ++behindTaps; }, UIControlEvent::touchUpInside);
    window->addSubview(behind);
    auto container = PenetrateContainerView::create(CGRect(0, 100, 375, 300));
    auto inner = UIButton::create(CGRect(20, 20, 100, 40));
    int innerTaps = 0;
    inner->addAction([&](UIControl&) { ++innerTaps; }, UIControlEvent::touchUpInside);
    container->addSubview(inner);
    window->addSubview(container);

    // (200, 300) is inside the container but outside inner. Inner's frame (20, 20, 100, 40) inside
    // the container at y 100 covers x 20..120, y 120..160 in the window, so (60, 140) hits it.
    struct Case {
        bool penetrate;
        CGPoint point;  // window coordinates
        int inner;
        int behind;
    } cases[] = {
        {false, {200, 300}, 0, 0},  // the container takes it
        {true, {200, 300}, 0, 1},   // through to the view behind
        {true, {60, 140}, 1, 0},    // a subview keeps its touch
        {false, {60, 140}, 1, 0},
    };
    for (const Case& c : cases) {
        // Counters are reset so each case sees only its own tap.
        innerTaps = behindTaps = 0;
        container->setCanPenetrate(c.penetrate);
        driver.tapPoint(c.point);
        EXPECT_EQ(innerTaps, c.inner);
        EXPECT_EQ(behindTaps, c.behind);
    }
    container->setCanPenetrate(true);
    // With penetration on, hitTest in the container's own coordinates returns null both for an
    // empty point inside its 375x300 bounds and for a point outside them.
    EXPECT_EQ(container->hitTest(CGPoint(200, 200), nullptr), nullptr);
    EXPECT_EQ(container->hitTest(CGPoint(500, 200), nullptr), nullptr);
}

TEST_F(SmallViewsTest, LoadMoreLabelFillsTheStripAndLetsTapsThrough) {
    auto strip = LoadMoreView::create(CGRect(0, 200, 375, 44));
    strip->tipLabel()->setText(QStringLiteral("查看更多回复"));
    int taps = 0;
    strip->addAction([&](UIControl&) { ++taps; }, UIControlEvent::touchUpInside);
    window->addSubview(strip);
    driver.settle();
    // After a layout pass, the tip label spans the whole strip in the strip's coordinates. After
    // the resize it follows the new size.
    EXPECT_EQ(strip->tipLabel()->frame(), CGRect(0, 0, 375, 44));
    EXPECT_EQ(strip->tipLabel()->textAlignment(), NSTextAlignment::center);
    // With interaction off on the label, a tap on its text reaches the strip's touchUpInside
    // action below.
    EXPECT_FALSE(strip->tipLabel()->isUserInteractionEnabled());
    strip->setFrame(CGRect(0, 200, 300, 60));
    driver.settle();
    EXPECT_EQ(strip->tipLabel()->frame(), CGRect(0, 0, 300, 60));
    ASSERT_TRUE(driver.tap(QStringLiteral("查看更多回复")));
    EXPECT_EQ(taps, 1);
}

TEST_F(SmallViewsTest, NameTagIsHeldByTheView) {
    auto view = UIView::create();
    std::weak_ptr<QString> watch;
    {
        // The tag is made in an inner scope, so once the block ends the view holds the only strong
        // reference, and watch shows whether that reference is kept.
        auto tag = std::make_shared<QString>(QStringLiteral("header"));
        watch = tag;
        AutoLayoutDebugging::setAbc_NameTag(*view, tag);
    }
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(AutoLayoutDebugging::abc_nameTag(*view), watch.lock());
    // Both calls only have to finish on a tagged view; nothing they produce is checked.
    AutoLayoutDebugging::printAutoLayoutTrace(*view);
    AutoLayoutDebugging::exerciseAmiguityInLayoutRepeatedly(*view, true);
    // Clearing the tag drops the last owner, so the weak pointer must expire.
    AutoLayoutDebugging::setAbc_NameTag(*view, nullptr);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(AutoLayoutDebugging::abc_nameTag(*view), nullptr);
}

}  // namespace
