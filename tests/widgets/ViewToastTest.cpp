/*
 * Exercises ViewToast::showToastWithTipView over a drawn screen: a white container holding an
 * accent bar and a scrolling list of labelled rows, advanced in virtual time by a UIDriver. The
 * tests check where each style places the tip, the optional backdrop cover and the pixels in a
 * screenshot. They also check the timing of removal after the tip's time plus a 1 s fade, and what
 * happens when a drag is in progress, a tip is replaced, the same tip is shown again or the cover
 * is tapped.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/ViewToast.h"

#include <gtest/gtest.h>

namespace {

QColor toastPixel(const QImage& shot, CGPoint pt) {
    // Points are doubled to get pixels, which matches a screenshot with two pixels per point.
    return shot.pixelColor(int(pt.x * 2), int(pt.y * 2));
}

// Compares red, green and blue only; alpha is ignored.
bool nearToastColor(const QColor& a, const QColor& b, int tolerance = 4) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class ViewToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->makeKeyAndVisible();
        container = UILayoutContainerView::create(window->bounds());
        container->setBackgroundColor(UIColor::whiteColor());
        window->addSubview(container);
        // A drawn screen: a bar on top and rows of text in a list.
        auto bar = UIView::create(CGRect(0, 0, 375, 64));
        bar->setBackgroundColor(palette::accent());
        container->addSubview(bar);
        list = UIScrollView::create(CGRect(0, 64, 375, 603));
        list->setContentSize(CGSize(375, 2000));
        container->addSubview(list);
        for (int i = 0; i < 12; ++i) {
            auto row = UILabel::create();
            row->setFrame(CGRect(15, 10 + i * 50, 345, 40));
            row->setText(QStringLiteral("第 %1 个问题:今天的角色说了什么?").arg(i + 1));
            row->setTextColor(palette::text());
            list->addSubview(row);
        }
        driver.settle();
    }

    std::shared_ptr<UILabel> makeTip(const QString& text = QStringLiteral("已关注")) {
        auto tip = UILabel::create();
        tip->setText(text);
        tip->setTextAlignment(NSTextAlignment::center);
        tip->setTextColor(UIColor::whiteColor());
        tip->setBackgroundColor(palette::accent());
        tip->setFrame(CGRect(0, 300, 160, 44));
        return tip;
    }

    // The cover is whichever direct subview of the container has the backdrop colour, and null
    // means no cover is shown.
    UIView* coverIn() const {
        for (const auto& v : container->subviews())
            if (v->backgroundColor() == palette::backdrop()) return v.get();
        return nullptr;
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UILayoutContainerView> container;
    std::shared_ptr<UIScrollView> list;
};

}  // namespace

TEST_F(ViewToastTest, PlacesTheTipByStyleWithAndWithoutCover) {
    struct Case {
        quint64 style;
        bool cover;
        CGFloat top;
    } cases[] = {
        {0, false, 70},  {0, true, 70},  {1, false, 333.5}, {1, true, 333.5},
        {2, false, 567}, {2, true, 567}, {3, false, 300},  // any other style keeps the tip's own y
    };
    for (const auto& c : cases) {
        auto tip = makeTip(QStringLiteral("样式 %1").arg(c.style));
        ViewToast::showToastWithTipView(tip, 2, c.style, c.cover, false);
        driver.settle();
        const QString what = QStringLiteral("style %1 %2").arg(c.style).arg(c.cover ? "cover" : "plain");
        ASSERT_EQ(tip->superview(), container.get()) << what.toStdString();
        EXPECT_EQ(container->subviews().back(), tip) << "in front";
        EXPECT_EQ(tip->tag(), ViewToast::tipViewTag);
        EXPECT_DOUBLE_EQ(tip->layer()->cornerRadius(), 8);
        EXPECT_TRUE(tip->clipsToBounds());
        // 187.5 is half the 375-point width, so the tip is centred across.
        EXPECT_DOUBLE_EQ(tip->center().x, 187.5);
        EXPECT_DOUBLE_EQ(tip->frame().origin.y, c.top) << what.toStdString();
        EXPECT_EQ(coverIn() != nullptr, c.cover) << what.toStdString();

        const QImage shot = driver.screenshot();
        saveTestImage(shot,
                      QStringLiteral("view_toast_%1_%2.png").arg(c.style).arg(c.cover ? "cover" : "plain"));
        const CGRect f = tip->frame();
        // The tip in its colour, its corners rounded off.
        EXPECT_TRUE(nearToastColor(toastPixel(shot, CGPoint(f.origin.x + 6, f.origin.y + f.size.height / 2)),
                                   palette::accent().toQColor(), 0))
            << what.toStdString();
        // With a corner radius of 8, the pixel half a point in from the corner is cut away and
        // does not show the accent.
        EXPECT_FALSE(nearToastColor(toastPixel(shot, CGPoint(f.origin.x + 0.5, f.origin.y + 0.5)),
                                    palette::accent().toQColor()))
            << what.toStdString();
        // White content seen through a black veil of 0.2 reads 204.
        const QColor blank = toastPixel(shot, CGPoint(365, 655));
        EXPECT_NEAR(blank.red(), c.cover ? 204 : 255, 2) << what.toStdString();

        // Two seconds shown plus a 1 s fade ends at 3 s.
        driver.advance(3.1);  // gone after its time and the 1 s fade
        EXPECT_EQ(tip->superview(), nullptr) << what.toStdString();
        EXPECT_EQ(coverIn(), nullptr) << what.toStdString();
        EXPECT_DOUBLE_EQ(tip->alpha(), 1) << "alpha back for the next showing";
    }
}

TEST_F(ViewToastTest, NothingShownWithoutARootContainer) {
    container->removeFromSuperview();
    auto tip = makeTip();
    // With the container removed there is no root to show in: the tip gets no superview and keeps
    // tag 0. Advancing past any removal time must not act on it.
    ViewToast::showToastWithTipView(tip, 2, 0, true, true);
    EXPECT_EQ(tip->superview(), nullptr);
    EXPECT_EQ(tip->tag(), 0);
    driver.advance(4);
}

TEST_F(ViewToastTest, RemovalWaitsWhileAListIsDraggedAndRunsOnceItEnds) {
    auto tip = makeTip();
    ViewToast::showToastWithTipView(tip, 1.0f, 0, false, false);
    // A 3 s drag over the list: the tip's removal comes due at 1 s and waits.
    std::vector<UIDriver::TimedPoint> path;
    // Thirty-one points 0.1 s apart drag upward over the list for 3 s.
    for (int i = 0; i <= 30; ++i) path.push_back({CGPoint(200, 600 - i * 5), i * 0.1});
    driver.drag(path);
    ASSERT_EQ(tip->superview(), container.get()) << "still up when the drag ends at 3 s";
    // The postponed removal starts its 1 s fade when the drag ends, so the tip is still up at 3.5
    // s and gone by 4.1 s.
    driver.advance(0.5);
    EXPECT_EQ(tip->superview(), container.get()) << "fading";
    driver.advance(0.6);
    EXPECT_EQ(tip->superview(), nullptr);
}

TEST_F(ViewToastTest, ASecondTipReplacesTheFirstAtOnce) {
    auto first = makeTip(QStringLiteral("第一条"));
    auto second = makeTip(QStringLiteral("第二条"));
    ViewToast::showToastWithTipView(first, 3, 0, false, false);
    driver.advance(1);
    ViewToast::showToastWithTipView(second, 3, 2, false, false);
    EXPECT_EQ(first->superview(), nullptr) << "removed without a fade";
    EXPECT_EQ(container->viewWithTag(ViewToast::tipViewTag), second.get());
    // This brings the clock to 3.5 s, past the first tip's removal at 3 s, which leaves the second
    // tip alone.
    driver.advance(2.5);  // the first one's removal has come and gone
    EXPECT_EQ(second->superview(), container.get());
    EXPECT_DOUBLE_EQ(second->alpha(), 1);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("第二条")));
    driver.advance(1.6);  // its own time (4 s) and fade (5 s)
    EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(ViewToastTest, TheSameTipShownAgainGoesWithItsFirstFade) {
    auto tip = makeTip();
    ViewToast::showToastWithTipView(tip, 3, 0, false, false);
    driver.advance(1);
    // The earlier removal still applies to this tip: due at 3 s, it fades out by 4 s.
    ViewToast::showToastWithTipView(tip, 3, 1, false, false);
    EXPECT_EQ(tip->superview(), container.get());
    driver.advance(3.1);  // the first fade, due at 3 s, ends at 4 s
    EXPECT_EQ(tip->superview(), nullptr);
}

TEST_F(ViewToastTest, CoverTapHidesOnlyWhenAllowed) {
    for (bool tapHides : {true, false}) {
        auto tip = makeTip();
        ViewToast::showToastWithTipView(tip, 5, 0, true, tapHides);
        driver.settle();
        ASSERT_NE(coverIn(), nullptr);
        // (187, 500) lies on the cover below the style-0 tip, which spans y 70–114.
        driver.tapPoint(CGPoint(187, 500));
        if (tapHides) {
            EXPECT_EQ(coverIn(), nullptr) << "cover removed at once";
            EXPECT_EQ(tip->superview(), container.get()) << "the tip fades first";
            driver.advance(1.1);
            EXPECT_EQ(tip->superview(), nullptr);
        } else {
            EXPECT_NE(coverIn(), nullptr);
            driver.advance(1.1);
            EXPECT_EQ(tip->superview(), container.get());
        }
        // Five seconds shown plus the 1 s fade, counted from the start, have passed by now.
        driver.advance(6.5);  // every pending removal has run
        EXPECT_EQ(coverIn(), nullptr);
        EXPECT_EQ(tip->superview(), nullptr);
    }
}
