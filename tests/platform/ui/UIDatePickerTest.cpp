// The date picker's wheels as a finger and the desktop wheel turn them: the
// rows move with the finger while it is held, a release comes to rest on a
// row, the date moves and value-changed goes out once, at rest.
#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

QDateTime localDay(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(12, 0));
}

class DatePickerTest : public ::testing::Test {
protected:
    static constexpr CGFloat top = 400;
    static constexpr CGFloat row = UIDatePicker::rowHeight;

    void SetUp() override {
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        picker = makePicker();
        picker->setDate(localDay(2026, 12, 14));
        picker->addAction(
            [this](UIControl& c) { changes << static_cast<UIDatePicker&>(c).date().toString("yyyy-MM-dd"); },
            UIControlEvent::valueChanged);
        window->addSubview(picker);
        driver.settle();
    }

    // Year, month and day, as a date field's picker shows them.
    static std::shared_ptr<UIDatePicker> makePicker() {
        auto p = UIDatePicker::create(CGRect(0, top, 375, UIDatePicker::defaultHeight));
        p->setDatePickerMode(UIDatePickerMode::date);
        p->setMinimumDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
        p->setMaximumDate(QDateTime(QDate(2099, 1, 1), QTime(0, 0)));
        return p;
    }
    // The centre of a wheel (0 year, 1 month, 2 day) in the window.
    CGPoint centreOf(int wheel) const {
        return CGPoint(375.0 / 6 * (2 * wheel + 1), top + UIDatePicker::defaultHeight / 2);
    }
    // A finger down on the wheel's centre, moved `rows` rows down (negative:
    // up) in steps, held still a moment and lifted.
    void dragRows(int wheel, double rows) {
        const CGPoint from = centreOf(wheel);
        std::vector<UIDriver::TimedPoint> path{{from, 0}};
        for (int i = 1; i <= 6; ++i) path.push_back({CGPoint(from.x, from.y + rows * row * i / 6), 0.05 * i});
        path.push_back({path.back().point, 0.6});
        driver.drag(path);
    }
    QString shown() const { return picker->date().toString("yyyy-MM-dd"); }
    // The picker as drawn, and as a picker set to `day` draws itself at rest.
    QImage drawn() const { return view_snapshot::render(*picker, 2); }
    QImage drawnAt(const QDateTime& day) const {
        auto other = makePicker();
        other->setDate(day);
        return view_snapshot::render(*other, 2);
    }

    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIDatePicker> picker;
    QStringList changes;
};

// Dragging a wheel down brings the earlier values to the centre; up the later
// ones; a month or a day carries into the year or the month.
TEST_F(DatePickerTest, AWheelTurnsTheWayItIsDragged) {
    const struct {
        int wheel;
        double rows;  // positive: the finger moves down
        const char* shows;
    } cases[] = {
        {1, 2, "2026-10-14"},   {1, -2, "2027-02-14"},    {2, 3, "2026-12-11"},  {2, -1, "2026-12-15"},
        {0, 1, "2025-12-14"},   {0, -2, "2028-12-14"},    {2, 14, "2026-11-30"}, {1, 0.4, "2026-12-14"},
        {1, 0.6, "2026-11-14"}, {1, -1.45, "2027-01-14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("wheel %1, %2 rows").arg(c.wheel).arg(c.rows).toStdString());
        picker->setDate(localDay(2026, 12, 14));
        changes.clear();
        dragRows(c.wheel, c.rows);
        driver.advance(1.5);
        EXPECT_EQ(shown(), QString::fromLatin1(c.shows));
        EXPECT_FALSE(picker->isTurning());
        EXPECT_EQ(changes, shown() == "2026-12-14" ? QStringList() : QStringList{shown()});
        EXPECT_EQ(drawn(), drawnAt(picker->date())) << "at rest the wheels show the date";
    }
}

// While the finger holds a wheel the rows move with it, live; nothing is
// reported until the wheel comes to rest after the lift.
TEST_F(DatePickerTest, AHeldWheelFollowsTheFingerAndReportsAtRest) {
    const QImage atRest = drawn();
    const CGPoint from = centreOf(1);
    const int id = 7;
    window->sendTouch(id, UITouchPhase::began, from, Clock::now());
    driver.settle();
    for (int i = 1; i <= 4; ++i) {
        driver.advance(0.05);
        window->sendTouch(id, UITouchPhase::moved, CGPoint(from.x, from.y + row / 4 * i), Clock::now());
        driver.settle();
        EXPECT_DOUBLE_EQ(picker->wheelPosition(1), -0.25 * i);
    }
    // One row down, held: the picker shows what it shows for a month earlier.
    driver.advance(1);
    EXPECT_TRUE(picker->isTurning());
    EXPECT_EQ(shown(), "2026-12-14");
    EXPECT_TRUE(changes.isEmpty());
    const QImage held = drawn();
    saveTestImage(held, "date-picker/held-one-row-down.png");
    EXPECT_NE(held, atRest);
    EXPECT_EQ(held, drawnAt(localDay(2026, 11, 14)));
    // Half a row further, then back up past the start: it goes where the finger goes.
    window->sendTouch(id, UITouchPhase::moved, CGPoint(from.x, from.y + row * 1.5), Clock::now());
    driver.settle();
    EXPECT_DOUBLE_EQ(picker->wheelPosition(1), -1.5);
    saveTestImage(drawn(), "date-picker/held-between-rows.png");
    driver.advance(0.3);
    window->sendTouch(id, UITouchPhase::moved, CGPoint(from.x, from.y - row * 2), Clock::now());
    driver.settle();
    EXPECT_DOUBLE_EQ(picker->wheelPosition(1), 2);
    driver.advance(0.5);
    EXPECT_TRUE(changes.isEmpty());
    window->sendTouch(id, UITouchPhase::ended, CGPoint(from.x, from.y - row * 2), Clock::now());
    driver.settle();
    EXPECT_TRUE(changes.isEmpty()) << "the change comes when the wheel rests";
    driver.advance(1);
    EXPECT_EQ(changes, QStringList{"2027-02-14"});
    EXPECT_EQ(picker->wheelPosition(1), 0);
}

// A quick flick glides on past where the finger stopped and rests on a row.
TEST_F(DatePickerTest, AFlickGlidesOnAndRestsOnARow) {
    const CGPoint from = centreOf(2);
    driver.swipe(from, CGPoint(from.x, from.y + 2 * row), 0.08);
    EXPECT_TRUE(picker->isTurning());
    driver.advance(0.05);
    const double gliding = picker->wheelPosition(2);
    EXPECT_LT(gliding, -2) << "further than the finger went";
    driver.advance(2);
    EXPECT_FALSE(picker->isTurning());
    const QDate landed = picker->date().date();
    EXPECT_LT(landed, QDate(2026, 12, 11));
    EXPECT_EQ(changes, QStringList{shown()});
    EXPECT_EQ(drawn(), drawnAt(picker->date()));
}

// The picker's limits hold under a finger: a pull past the last day springs
// back to it.
TEST_F(DatePickerTest, APullPastTheLimitRestsOnTheLastDay) {
    picker->setDate(localDay(2098, 12, 30));
    dragRows(2, -4);
    driver.advance(1.5);
    EXPECT_EQ(shown(), "2098-12-31");
    EXPECT_EQ(changes, QStringList{"2098-12-31"});
    changes.clear();
    dragRows(0, -3);
    driver.advance(1.5);
    EXPECT_EQ(shown(), "2098-12-31") << "no later year lies within the limits";
    EXPECT_TRUE(changes.isEmpty());
}

// A tap on the row below or above the centre turns the wheel to it.
TEST_F(DatePickerTest, ATapOnANeighbouringRowTurnsToIt) {
    driver.tapPoint(CGPoint(centreOf(2).x, centreOf(2).y + row));
    driver.advance(1);
    EXPECT_EQ(shown(), "2026-12-15");
    driver.tapPoint(CGPoint(centreOf(1).x, centreOf(1).y - 2 * row));
    driver.advance(1);
    EXPECT_EQ(shown(), "2026-10-15");
    EXPECT_EQ(changes, (QStringList{"2026-12-15", "2026-10-15"}));
}

// The mouse wheel over a wheel turns it a row a notch, the way content
// scrolls (towards the user: later values); a touchpad's small steps add up
// to a row per row height.
TEST_F(DatePickerTest, TheMouseWheelTurnsTheWheelUnderThePointer) {
    const CGFloat notch = WindowHost::wheelNotch;
    EXPECT_TRUE(driver.wheel(centreOf(2), CGPoint(0, notch)));
    driver.advance(0.5);
    EXPECT_EQ(shown(), "2026-12-15");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(driver.wheel(centreOf(1), CGPoint(0, -notch)));
    driver.advance(0.5);
    EXPECT_EQ(shown(), "2026-09-15");
    EXPECT_EQ(changes, (QStringList{"2026-12-15", "2026-09-15"})) << "one change when the turn rests";
    // Six notches in a row make six rows, though a notch is less than a row.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(driver.wheel(centreOf(2), CGPoint(0, notch)));
        driver.advance(0.05);
    }
    driver.advance(0.5);
    EXPECT_EQ(shown(), "2026-09-21");
    // A touchpad: 2 row heights in small steps.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(driver.wheel(centreOf(2), CGPoint(0, row / 6)));
    driver.advance(0.5);
    EXPECT_EQ(shown(), "2026-09-23");
    // Sideways moves no wheel.
    EXPECT_FALSE(driver.wheel(centreOf(2), CGPoint(notch, 0)));
    EXPECT_EQ(drawn(), drawnAt(picker->date()));
}

// Inside a scrolling page the wheel over the picker turns the picker, as a
// drag on it does; at the picker's end the page goes on, as it does around a
// list at its end.
TEST_F(DatePickerTest, InAScrollingPageThePickerTakesTheWheel) {
    auto page = UIScrollView::create(CGRect(0, 0, 375, 667));
    page->setContentSize(CGSize(375, 2000));
    window->addSubview(page);
    picker->removeFromSuperview();
    page->addSubview(picker);
    picker->setDate(localDay(2098, 12, 30));
    driver.settle();
    const CGFloat notch = WindowHost::wheelNotch;
    EXPECT_TRUE(driver.wheel(centreOf(2), CGPoint(0, -notch)));
    driver.advance(0.5);
    EXPECT_EQ(shown(), "2098-12-29");
    EXPECT_EQ(page->contentOffset().y, 0);
    dragRows(2, 2);
    driver.advance(1.5);
    EXPECT_EQ(shown(), "2098-12-27");
    EXPECT_EQ(page->contentOffset().y, 0);
    // Four days to the last one the limits allow, then the page.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(driver.wheel(centreOf(2), CGPoint(0, notch)));
    driver.advance(0.5);
    EXPECT_EQ(shown(), "2098-12-31");
    EXPECT_EQ(page->contentOffset().y, notch);
}

// A date set from code while a wheel turns stops it, and nothing is reported.
TEST_F(DatePickerTest, ADateFromCodeStopsAGlide) {
    const CGPoint from = centreOf(2);
    driver.swipe(from, CGPoint(from.x, from.y - 2 * row), 0.08);
    ASSERT_TRUE(picker->isTurning());
    picker->setDate(localDay(2030, 1, 2));
    driver.advance(2);
    EXPECT_EQ(shown(), "2030-01-02");
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(drawn(), drawnAt(localDay(2030, 1, 2)));
}

}  // namespace
