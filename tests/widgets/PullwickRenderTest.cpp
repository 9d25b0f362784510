/*
 * Checks how the pull-to-refresh header and footer render and what text they show. It covers the
 * header's last-update label, judged by calendar day in Shanghai time, and confirms that building
 * a header only reads the stored time. Screenshots of each header and footer state are then
 * measured rather than compared. pullwickShanghai turns Shanghai wall-clock times into UTC
 * instants. PullwickShanghaiDevice fixes the zone and locale for one test, and pullwickInkIn
 * counts dark pixels inside a window rect, which pullwickInWindow supplies in window coordinates.
 */
#include "tests/widgets/PullwickTestSupport.h"

#include "platform/persistence/Settings.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QTimeZone>
#include <QtGui/QImage>

using Pullwick = UIScrollViewPullwick;

namespace {

// Shanghai is UTC+8, so 2024-03-01 00:30 there becomes 2024-02-29 16:30 UTC.
QDateTime pullwickShanghai(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(QByteArray("Asia/Shanghai"))).toUTC();
}

// The device in Shanghai for one test.
struct PullwickShanghaiDevice {
    // Create this before any header formats a date; the destructor calls Settings::reset() when
    // the test's scope ends, so the zone and locale do not leak into later tests.
    PullwickShanghaiDevice() {
        Settings::set(QStringLiteral("device.timeZone"), QStringLiteral("Asia/Shanghai"));
        Settings::set(QStringLiteral("device.locale"), QStringLiteral("zh_CN"));
    }
    ~PullwickShanghaiDevice() { Settings::reset(); }
};

// What one region of a screenshot holds: pixels darker than the list's
// separators, the darkest grey level and the row (0 top ... 1 bottom) where
// ink is widest.
struct PullwickInk {
    int pixels = 0;
    // Starts at 255 so any inked pixel lowers it; a region with no ink keeps 255.
    int darkest = 255;
    // Stays -1 when no row has ink, because a row only counts when it beats widest, which starts
    // at 0.
    double widestRow = -1;
};

PullwickInk pullwickInkIn(const QImage& image, const CGRect& rect) {
    // The rect is in points; at ratio 2 a 100x20 point label covers 200x40 pixels, rounded outward
    // by toAlignedRect and clipped to the image.
    const double s = image.devicePixelRatio();
    const QRect r = QRectF(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s)
                        .toAlignedRect()
                        .intersected(image.rect());
    PullwickInk ink;
    int widest = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int row = 0;
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The smallest channel is the pixel's darkest component; anything above 185 is treated
            // as background.
            const int level = std::min({c.red(), c.green(), c.blue()});
            if (level > 185) continue;
            ++row;
            ink.darkest = std::min(ink.darkest, level);
        }
        ink.pixels += row;
        // Strict comparison, so on a tie the topmost widest row wins.
        if (row > widest) {
            widest = row;
            // Normalised over the region's rows: with 11 rows, a widest row at index 8 gives 0.8;
            // max(1, ...) keeps a one-row region from dividing by zero.
            ink.widestRow = double(y - r.top()) / std::max(1, r.height() - 1);
        }
    }
    return ink;
}

CGRect pullwickInWindow(UIView& view) {
    // Maps the view's own bounds into window coordinates by passing no target view, the space
    // pullwickInkIn scales into screenshot pixels.
    return view.convertRectToView(view.bounds(), nullptr);
}

}  // namespace

// ---- Last update time

TEST_F(PullwickFixture, LastUpdateTextFollowsTheCalendarDay) {
    PullwickShanghaiDevice device;
    // Now: 2024-03-01 16:00 in Shanghai (08:00 UTC).
    struct Case {
        const char* name;
        QDateTime stored;
        QString text;
    };
    // The last case stores an invalid date and expects an empty label.
    const Case cases[] = {
        // 00:30 in Shanghai is still the day before in UTC.
        {"today", pullwickShanghai(2024, 3, 1, 0, 30), QStringLiteral("最后更新：今天 00:30")},
        {"this year", pullwickShanghai(2024, 2, 29, 23, 59), QStringLiteral("最后更新：02-29 23:59")},
        {"an earlier year", pullwickShanghai(2023, 12, 31, 23, 59),
         QStringLiteral("最后更新：2023-12-31 23:59")},
        {"never", QDateTime(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults::standard()->setDate(PullwickHeaderView::kLastUpdateKey, c.stored);
        auto header = PullwickHeaderView::header();
        // Checked before the label is touched, since building the label is what reads the stored
        // date that is expected afterwards.
        EXPECT_FALSE(header->lastUpdateTime().isValid()) << "read when the label is built";
        EXPECT_EQ(header->lastUpdateTimeLabel()->text(), c.text);
        EXPECT_EQ(header->lastUpdateTime(), c.stored);
    }
    // A finished refresh writes the time for every header made later.
    auto table = makeTable(40);
    Pullwick::addHeaderWithCallback(*table, [] {});
    Pullwick::headerBeginRefreshing(*table);
    // Sixty seconds past 16:00 of virtual time, so the end records 16:01.
    driver.advance(60);
    Pullwick::headerEndRefreshing(*table);
    driver.advance(1);
    EXPECT_EQ(PullwickHeaderView::header()->lastUpdateTimeLabel()->text(),
              QStringLiteral("最后更新：今天 16:01"));
}

// Making a header reads the stored time and must not write it back: that
// write (and with it any deferred one, such as the launch count) would land
// in the frame that first shows a list.
TEST_F(PullwickFixture, MakingAHeaderWritesNothingToDisk) {
    PullwickShanghaiDevice device;
    auto defaults = UserDefaults::standard();
    const QDateTime stored = pullwickShanghai(2024, 3, 1, 9, 5);
    defaults->setDate(PullwickHeaderView::kLastUpdateKey, stored);
    defaults->setIntegerDeferred(QStringLiteral("pullwick.deferred"), 7);
    // A fresh UserDefaults on the same file sees only what has reached disk, not values still held
    // in memory.
    auto onDisk = [&] {
        return UserDefaults(defaults->filePath()).integerForKey(QStringLiteral("pullwick.deferred"));
    };
    // Precondition: the deferred value has not been written yet.
    ASSERT_EQ(onDisk(), 0);
    auto header = PullwickHeaderView::header();
    EXPECT_EQ(header->lastUpdateTimeLabel()->text(), QStringLiteral("最后更新：今天 09:05"));
    EXPECT_EQ(onDisk(), 0) << "the deferred write stays deferred";
    // A new time is written at once, the deferred value with it.
    header->setLastUpdateTime(stored.addSecs(60));
    // Writing the new time flushes the pending deferred value too.
    EXPECT_EQ(onDisk(), 7);
    EXPECT_EQ(UserDefaults(defaults->filePath()).dateForKey(PullwickHeaderView::kLastUpdateKey),
              stored.addSecs(60));
}

// ---- Pictures

TEST_F(PullwickFixture, HeaderRendersItsThreeStates) {
    PullwickShanghaiDevice device;
    UserDefaults::standard()->setDate(PullwickHeaderView::kLastUpdateKey, pullwickShanghai(2024, 3, 1, 9, 5));
    auto table = makeTable(40);
    Pullwick::addHeaderWithCallback(*table, [] {});
    auto header = Pullwick::header(*table);

    struct Shot {
        const char* file;
        PullwickState state;
        QString text;
        bool arrowDown;  // else the spinner shows
    };
    const Shot shots[] = {
        {"pullwick-header-normal.png", PullwickState::normal, QStringLiteral("下拉可以刷新"), true},
        {"pullwick-header-pulling.png", PullwickState::pulling, QStringLiteral("松开立即刷新"), false},
        {"pullwick-header-refreshing.png", PullwickState::refreshing, QStringLiteral("正在刷新数据..."),
         false},
    };
    // Drags down 100 points and keeps the finger down, so the normal and pulling shots are taken
    // mid-drag.
    press(CGPoint(200, 200), CGPoint(200, 300));
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        // Offset -64 must leave the header normal and -64.5 must make it pulling, as asserted
        // below, so the switch lies between them.
        if (shot.state == PullwickState::normal) table->setContentOffset(CGPoint(0, -64));
        if (shot.state == PullwickState::pulling) table->setContentOffset(CGPoint(0, -64.5));
        if (shot.state == PullwickState::refreshing) {
            lift();
            driver.advance(1.0 / 60);
            driver.advance(0.375);  // the spinner three eighths round
        } else {
            VirtualTime::advance(0.3);  // the arrow's turn
        }
        driver.settle();
        ASSERT_EQ(header->state(), shot.state);
        const QImage image = driver.screenshot();
        ASSERT_FALSE(saveTestImage(image, shot.file).isEmpty());

        EXPECT_EQ(header->statusLabel()->text(), shot.text);
        EXPECT_EQ(header->lastUpdateTimeLabel()->text(), QStringLiteral("最后更新：今天 09:05"));
        // Both labels must hold real text in grey 150, give or take one level.
        for (UILabel* label : {header->statusLabel().get(), header->lastUpdateTimeLabel().get()}) {
            const PullwickInk ink = pullwickInkIn(image, pullwickInWindow(*label));
            EXPECT_GT(ink.pixels, 100);
            EXPECT_NEAR(ink.darkest, 150, 1) << "grey 150 text, not grey 152 or 153";
        }
        const CGRect arrowBox = pullwickInWindow(*header->arrowImage());
        // 100 points left of the 375-point screen's middle, i.e. x 87.5.
        EXPECT_NEAR(arrowBox.midX(), 375 / 2.0 - 100, 0.5);
        // Grown by 2 points on each side so anti-aliased edges are counted.
        const PullwickInk arrow = pullwickInkIn(image, arrowBox.insetBy(-2, -2));
        if (shot.state == PullwickState::refreshing) {
            EXPECT_TRUE(header->arrowImage()->isHidden());
            EXPECT_FALSE(header->activityView()->isHidden());
            EXPECT_GT(arrow.pixels, 50) << "the spinner";
        } else {
            // The head is the widest part: down when normal, up when pulled.
            if (shot.arrowDown) {
                // Widest ink in the lower half means the head, and so the arrow, points down.
                EXPECT_GT(arrow.widestRow, 0.5);
            } else {
                EXPECT_LT(arrow.widestRow, 0.5);
            }
        }
    }
}

TEST_F(PullwickFixture, FooterRendersNormalAndNoMoreData) {
    auto table = makeTable(40);
    Pullwick::addFooterWithCallback(*table, [] {});
    auto footer = Pullwick::footer(*table);
    // 1760 + 64 - 667 = 1157, which puts the 64-point footer at window y 603 with its bottom on
    // the 667-point screen's bottom, as asserted below.
    table->setContentOffset(CGPoint(0, 1760 + 64 - 667));
    driver.advance(0.3);

    const QString noMore = QStringLiteral("没有更多数据了");
    struct Shot {
        const char* file;
        QString text;
    };
    for (const Shot& shot : {Shot{"pullwick-footer-normal.png", QStringLiteral("上拉可以加载更多数据")},
                             Shot{"pullwick-footer-no-more.png", noMore}}) {
        SCOPED_TRACE(shot.file);
        // All three texts are set alike, so the footer reads the same whichever state it is in.
        if (shot.text == noMore) {
            Pullwick::setFooterPullToRefreshText(*table, noMore);
            Pullwick::setFooterReleaseToRefreshText(*table, noMore);
            Pullwick::setFooterRefreshingText(*table, noMore);
            driver.settle();
        }
        const QImage image = driver.screenshot();
        ASSERT_FALSE(saveTestImage(image, shot.file).isEmpty());
        EXPECT_EQ(pullwickInWindow(*footer), CGRect(0, 603, 375, 64));
        EXPECT_EQ(footer->statusLabel()->text(), shot.text);
        const PullwickInk text = pullwickInkIn(image, pullwickInWindow(*footer->statusLabel()));
        EXPECT_GT(text.pixels, 100);
        // Footer text is allowed a wider range of darkness than the header's, 8 levels instead of
        // 1.
        EXPECT_NEAR(text.darkest, 150, 8);
        // The footer's arrow points up when the list is at rest.
        const PullwickInk arrow =
            pullwickInkIn(image, pullwickInWindow(*footer->arrowImage()).insetBy(-2, -2));
        // Widest ink in the upper half means the head is at the top.
        EXPECT_LT(arrow.widestRow, 0.5);
    }
}
