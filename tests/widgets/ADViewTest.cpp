/*
 * Checks ADView, a paging banner of pictures, against fakes. BannerSource answers the item list
 * and the auto-scroll flag, and TapRecorder collects selected indexes. The fixture puts a
 * FakeImageSource behind the shared ImageLoader, so no picture request reaches the network. Each
 * test fills the source, calls reloadData, then drives virtual time or touches and reads back the
 * scroll view's offset, the page control and the banner's timer. The last test serves real PNGs
 * from a LoopbackServer through a fresh ImageLoader and checks the drawn screen pixel by pixel.
 */
#include "widgets/ADView.h"

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Timer.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIPageControl.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

#include <QtGui/QPainter>

using namespace widget_pixels;

namespace {

// A data source whose answers are plain fields that the tests set before calling reloadData.
class BannerSource : public ADViewDataSource {
public:
    DelegateAnswer<QStringList> itemsForADView(ADView&) override { return items; }
    DelegateAnswer<bool> shoudAutoScroll(ADView&) override { return autoScroll; }
    QStringList items;
    bool autoScroll = true;
};

// Answers only whether to move on: the banner keeps its pictures.
class AutoScrollOnlySource : public ADViewDataSource {
public:
    DelegateAnswer<bool> shoudAutoScroll(ADView&) override { return true; }
};

// Records every reported index in call order, so a test can compare the whole sequence.
class TapRecorder : public ADViewDelegate {
public:
    Implemented selectedItemIndex(ADView&, qint64 index) override {
        taps.push_back(index);
        return Implemented::yes;
    }
    std::vector<qint64> taps;
};

// Page n sits at offset n × bannerWidth, which page() and the expected offsets rely on.
constexpr CGFloat bannerWidth = 375;
constexpr CGFloat bannerHeight = 160;
// Long enough for the animated scroll that follows a tick.
constexpr double settleTime = 0.5;

class ADViewTest : public WidgetScreen {
protected:
    // The shared loader is replaced before the banner is made, so every picture the banner asks
    // for goes to the fake source.
    void SetUp() override {
        WidgetScreen::SetUp();
        ImageLoader::setShared(ImageLoader::create(images));
        banner = ADView::create(CGRect(0, 64, bannerWidth, bannerHeight));
        banner->setDataSource(source);
        banner->setDelegate(taps);
        window->addSubview(banner);
    }
    void TearDown() override {
        // The banner is dropped before the shared loader is cleared.
        banner.reset();
        ImageLoader::setShared(nullptr);
        WidgetScreen::TearDown();
    }
    // Rounds the horizontal offset to the nearest page: an offset of 750 gives 750 / 375 = 2.
    qint64 page() const { return qint64(std::lround(banner->scrollView()->contentOffset().x / bannerWidth)); }
    CGFloat offset() const { return banner->scrollView()->contentOffset().x; }

    TestSandbox sandbox;
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
    std::shared_ptr<BannerSource> source = std::make_shared<BannerSource>();
    std::shared_ptr<TapRecorder> taps = std::make_shared<TapRecorder>();
    std::shared_ptr<ADView> banner;
    const QStringList three{"http://img.test/a.png", "http://img.test/b.png", "http://img.test/c.png"};
};

TEST_F(ADViewTest, BuildsOnePageAndOneDotPerPicture) {
    source->items = three;
    source->autoScroll = false;
    banner->reloadData();
    const UIScrollView* scroll = banner->scrollView();
    EXPECT_TRUE(scroll->isPagingEnabled());
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
    // The content is exactly three pages wide and 0 tall, so the scroll view moves only sideways:
    // 3 × 375 = 1125.
    EXPECT_EQ(scroll->contentSize(), CGSize(bannerWidth * 3, 0));
    // The dots sit in a 10-point strip across the full width, 20 points above the bottom: 160 − 20
    // = 140.
    EXPECT_EQ(banner->pageControl()->frame(), CGRect(0, bannerHeight - 20, bannerWidth, 10));
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 3);
    ASSERT_EQ(scroll->subviews().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Pages are found by tag: firstTag for the first picture and one more for each later one.
        auto* page = dynamic_cast<UIImageView*>(scroll->viewWithTag(ADView::firstTag + i));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->frame(), CGRect(bannerWidth * i, 0, bannerWidth, bannerHeight));
        EXPECT_TRUE(page->isUserInteractionEnabled());
        // The accent pixel shows until the picture arrives.
        EXPECT_EQ(page->image().size(), CGSize(1, 1));
        EXPECT_EQ(page->image().cgImage().pixelColor(0, 0), palette::accent().toQColor());
    }
    // With autoScroll false, no timer is made at all.
    EXPECT_FALSE(banner->timer());
}

TEST_F(ADViewTest, ReloadsLeaveOneTimerThatMovesOnePagePerTwoSeconds) {
    source->items = three;
    // Each reload's timer is kept, so the checks below can show that each later reload invalidates
    // the one before.
    std::vector<std::shared_ptr<Timer>> timers;
    for (int i = 0; i < 3; ++i) {
        banner->reloadData();
        timers.push_back(banner->timer());
        // Reloads happen at 0, 0.5 and 1.0 s, and the loop leaves the clock at 1.5 s.
        driver.advance(0.5);
    }
    EXPECT_FALSE(timers[0]->isValid());
    EXPECT_FALSE(timers[1]->isValid());
    ASSERT_TRUE(timers[2]->isValid());
    // Common mode keeps the timer firing while another scroll view tracks a touch, which
    // TheTimerTicksWhileAnotherListIsDragged relies on.
    EXPECT_EQ(timers[2]->mode(), RunLoopMode::Common);

    // The last reload was 0.5 s ago: nothing moves until 2 s after it.
    driver.advance(1.49);
    EXPECT_EQ(offset(), 0);
    // The pages reached by four ticks: after the last of three pages the banner wraps back to the
    // first.
    const qint64 expected[] = {1, 2, 0, 1};
    for (qint64 want : expected) {
        // Each pass covers one full interval. settleTime lets the tick's scroll animation finish
        // before the check, and the rest of advanceInterval stops the clock just before the next
        // tick.
        driver.advance(settleTime);
        EXPECT_EQ(offset(), want * bannerWidth);
        EXPECT_EQ(banner->pageControl()->currentPage(), want);
        driver.advance(ADView::advanceInterval - settleTime);
    }
}

TEST_F(ADViewTest, OnePictureNeverMoves) {
    source->items = three.mid(0, 1);
    banner->reloadData();
    // A timer is still made for one picture; its ticks must leave the offset at 0 and start no
    // scroll animation.
    ASSERT_TRUE(banner->timer());
    for (int i = 0; i < 5; ++i) {
        driver.advance(ADView::advanceInterval);
        EXPECT_EQ(offset(), 0);
        EXPECT_FALSE(banner->scrollView()->isScrollAnimating());
    }
}

TEST_F(ADViewTest, ASourceWithoutItemsKeepsThePreviousPictures) {
    source->items = three;
    source->autoScroll = false;
    banner->reloadData();
    // Overrides only shoudAutoScroll, so itemsForADView gets the base class answer.
    auto autoOnly = std::make_shared<AutoScrollOnlySource>();
    banner->setDataSource(autoOnly);
    banner->reloadData();
    // The earlier list and its three pages survive the reload.
    EXPECT_EQ(banner->items(), three);
    EXPECT_EQ(banner->scrollView()->subviews().size(), 3u);
    EXPECT_TRUE(banner->scrollView()->viewWithTag(ADView::firstTag + 2));
    EXPECT_TRUE(banner->timer());  // its answer is taken

    // A source that has gone is asked nothing: pictures and flag stay.
    autoOnly.reset();
    banner->reloadData();
    EXPECT_EQ(banner->scrollView()->subviews().size(), 3u);
    EXPECT_TRUE(banner->autoScroll());
}

TEST_F(ADViewTest, ADragStopsTheTimerAtOnceAndItResumesTwoSecondsAfterTheDrag) {
    source->items = three;
    banner->reloadData();
    // The drag begins 1 s after the reload, before the first tick.
    driver.advance(1.0);
    const std::shared_ptr<Timer> before = banner->timer();
    // The connection lasts as long as watch; the lambda keeps the largest horizontal offset the
    // drag produces.
    Lifetime watch;
    CGFloat furthest = 0;
    banner->scrollView()->contentOffsetChanged.connect(
        watch, [&](CGPoint p) { furthest = std::max(furthest, p.x); });
    // A short drag held for 3 s: the tick due 1 s into it does not come.
    const CGFloat y = 64 + 80;
    // Each point is a position and a time. The finger moves 20 points left in 0.2 s and 5 more by
    // 1.5 s, then holds still until 3.0 s and lifts.
    driver.drag({{{200, y}, 0}, {{185, y}, 0.2}, {{180, y}, 1.5}, {{180, y}, 3.0}});
    // The drag invalidates the timer it found rather than pausing it.
    EXPECT_FALSE(before->isValid());
    // The content follows the finger's 20-point travel, with one point of slack, so no tick
    // scrolled it a page on.
    EXPECT_LE(furthest, 21);
    ASSERT_TRUE(banner->timer());
    // A fresh timer falls due a full advanceInterval after the lift.
    EXPECT_NEAR(banner->timer()->fireDate(), VirtualTime::now() + ADView::advanceInterval, 1e-6);
    driver.advance(settleTime);
    EXPECT_EQ(offset(), 0);  // snapped back, not moved on
    // Stops 0.05 s before the new timer's first tick.
    driver.advance(ADView::advanceInterval - settleTime - 0.05);
    EXPECT_EQ(offset(), 0);
    // Crosses that tick and waits for its scroll to settle, which lands on page 1 at offset 375.
    driver.advance(0.05 + settleTime);
    EXPECT_EQ(offset(), bannerWidth);
}

TEST_F(ADViewTest, TheTimerTicksWhileAnotherListIsDragged) {
    source->items = three;
    banner->reloadData();
    // A second, tall scroll view below the banner. Dragging it keeps the run loop tracking while
    // the banner's timer should still fire.
    auto list = UIScrollView::create(CGRect(0, 300, 375, 300));
    list->setContentSize(CGSize(375, 3000));
    window->addSubview(list);
    // A slow drag of the list over 4.6 s keeps the run loop tracking.
    std::vector<UIDriver::TimedPoint> path;
    // 24 points 0.2 s apart, each 10 points higher than the last, 4.6 s in all.
    for (int i = 0; i <= 23; ++i) path.push_back({{180, 580 - i * 10.0}, i * 0.2});
    driver.drag(path);
    // Reaching page 2 from page 0 means two ticks fired during the drag.
    EXPECT_EQ(page(), 2);
}

TEST_F(ADViewTest, TapsReportThePictureIndex) {
    source->items = three;
    source->autoScroll = false;
    banner->reloadData();
    for (qint64 index : {0, 2, 1}) {
        // Shows the chosen page without animation, so the tap lands on that page's picture.
        banner->scrollView()->setContentOffset(CGPoint(index * bannerWidth, 0));
        // A point inside the banner, 50 points below its top edge at y 64.
        driver.tapPoint(CGPoint(100, 64 + 50));
    }
    EXPECT_EQ(taps->taps, (std::vector<qint64>{0, 2, 1}));
    // A delegate that has gone is not called.
    taps.reset();
    // This tap only has to complete without reaching the released recorder.
    driver.tapPoint(CGPoint(100, 64 + 50));
}

TEST_F(ADViewTest, AReleasedBannerStops) {
    source->items = three;
    banner->reloadData();
    std::shared_ptr<Timer> timer = banner->timer();
    // Held weakly, so the check below can see whether anything else still owns the banner.
    std::weak_ptr<ADView> weak = banner;
    // Removing the banner from the window drops the window's reference, and the reset drops the
    // fixture's.
    banner->removeFromSuperview();
    banner.reset();
    EXPECT_TRUE(weak.expired());  // the timer does not keep it
    EXPECT_FALSE(timer->isValid());
    // Runs virtual time past any due tick after the banner is gone.
    driver.advance(5);
}

// ---- Drawn with pictures served over HTTP.

QByteArray bannerPicture(QColor colour) {
    // Twice the banner's point size, matching the @2x names it is served under, so it loads as 375
    // × 160 points.
    QImage image(750, 320, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(colour.darker(140));
    p.setPen(Qt::NoPen);
    // A darker disc at the centre gives a second colour to check at a known place.
    p.drawEllipse(QPointF(375, 160), 120, 120);
    p.end();
    return UIImage(image).pngData();
}

// Has no fake loader. Each test makes its own banner and loader and fetches pictures over HTTP
// from the local server.
class ADViewRender : public WidgetScreen {
protected:
    TestSandbox sandbox;
    LoopbackServer server;
};

TEST_F(ADViewRender, ThreeServedPicturesWithTheirDots) {
    const QColor colours[] = {QColor(80, 160, 220), QColor(120, 200, 120), QColor(240, 190, 90)};
    QStringList urls;
    for (int i = 0; i < 3; ++i) {
        const QString path = QStringLiteral("banner%1@2x.png").arg(i);
        LoopbackServer::Reply reply;
        reply.body = bannerPicture(colours[i]);
        server.setReply(path, reply);
        urls << server.url(path);
    }
    // A default loader without the fake, so pictures really come from the server.
    ImageLoader::setShared(ImageLoader::create());
    auto source = std::make_shared<BannerSource>();
    source->items = urls;
    source->autoScroll = false;
    auto banner = ADView::create(CGRect(0, 64, bannerWidth, bannerHeight));
    banner->setDataSource(source);
    window->addSubview(banner);
    banner->reloadData();
    // Drains pending virtual-time work, then is true only once every page holds a 375 × 160
    // picture instead of the 1 × 1 placeholder.
    auto loaded = [&] {
        VirtualTime::runUntilIdle();
        for (int i = 0; i < 3; ++i) {
            auto* page = dynamic_cast<UIImageView*>(banner->scrollView()->viewWithTag(ADView::firstTag + i));
            if (!page || page->image().size() != CGSize(375, 160)) return false;
        }
        return true;
    };
    ASSERT_TRUE(waitUntil(loaded));
    // Moves to page 1 without animation, so the shot shows the second picture.
    banner->scrollView()->setContentOffset(CGPoint(bannerWidth, 0));
    const QImage image = shoot(QStringLiteral("banner_page2.png"));

    // The second picture fills the banner.
    EXPECT_TRUE(near(at(image, CGPoint(20, 64 + 20)), colours[1]));
    // The disc's centre: x 187 is about half of 375, and y 64 + 80 is half the banner's height
    // below its top.
    EXPECT_TRUE(near(at(image, CGPoint(187, 64 + 80)), colours[1].darker(140)));
    // Dots: the second in the accent, the others white.
    const auto& dots = banner->pageControl()->subviews();
    ASSERT_EQ(dots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Samples the point 3.5, 3.5 of each dot in window coordinates; a tolerance of 0 requires
        // the exact colour.
        const CGPoint c = dots[i]->convertPointToView(CGPoint(3.5, 3.5), nullptr);
        EXPECT_TRUE(near(at(image, c), i == 1 ? palette::accent().toQColor() : QColor(Qt::white), 0)) << i;
    }
    // Cleared here because ADViewRender has no TearDown that would do it.
    ImageLoader::setShared(nullptr);
}

}  // namespace
