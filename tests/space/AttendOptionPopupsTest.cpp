// The participation filter popups in their modal container, driven like a
// user: what they show from the store, what confirm stores or refuses, and
// when confirmHandler runs.
#include "space/MineAttendOption.h"
#include "space/views/AnswerMeOptionView.h"
#include "space/views/MineAnswerOptionView.h"
#include "space/views/MineQuestionOrAnserOptionView.h"

#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WindowHost.h"
#include "space/SpaceRegistration.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TimeButton.h"
#include "widgets/TimeOptionView.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

namespace {

using Group = MineAttendOption::Group;

// Builds midnight of the given month and day in the year fixed here, so a picked day compares
// exactly with the stored date and reads back in its field as, for example, "2024-03-15" for
// popupDay(3, 15).
QDateTime popupDay(int month, int day) {
    return QDateTime(QDate(2024, month, day), QTime(0, 0));
}

// Every stored entry of the three groups, to see what a save touched.
QStringList attendSnapshot() {
    QStringList out;
    // Keys are listed group by group: seven answers-to-me entries first, then five for my
    // questions and five for my answers. A snapshot compared from index 7 onward therefore checks
    // only the last two groups.
    const char* keys[] = {
        "KAnswerMeQuestionChecked",       "KAnswerMeAnswerChecked",      "KAnswerMeTimeAllChecked",
        "KAnswerMeTimeSevenChecked",      "KAnswerMeCustomTimeChecked",  "KAnswerMeTimeBeginDate",
        "KAnswerMeTimeEndDate",           "KMineQuestionTimeAllChecked", "KMineQuestionTimeSevenChecked",
        "KMineQuestionCustomTimeChecked", "KMineQuestionTimeBeginDate",  "KMineQuestionTimeEndDate",
        "KMineAnswerTimeAllChecked",      "KMineAnswerTimeSevenChecked", "KMineAnswerCustomTimeChecked",
        "KMineAnswerTimeBeginDate",       "KMineAnswerTimeEndDate"};
    for (const char* key : keys) {
        const ArchiveValue v = KeyValueCache::shared()->get(QString::fromLatin1(key));
        // Each entry reads key=value: "-" when the key was never written, MM-dd when it holds a
        // valid date, otherwise 0 or 1. A stored March 15 gives "KMineAnswerTimeBeginDate=03-15",
        // so two equal snapshots mean no key was written, cleared or changed in between.
        out << QStringLiteral("%1=%2").arg(key, v.isNull()             ? QStringLiteral("-")
                                                : v.toDate().isValid() ? v.toDate().toString("MM-dd")
                                                                       : QString::number(v.toBool()));
    }
    return out;
}

// Each test gets a fresh key window with a root controller, so FDAlertView has a window to show
// in. The modal, if any, is kept in container so TearDown can close it.
class AttendPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared screen, application and keyboard state are reset before the window is made,
        // so nothing left by an earlier test shapes this one.
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        UIKeyboard::reset();
        registerSpaceTypes();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::whiteColor());
        window->setRootViewController(UIViewController::create());
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        // A popup a test left up is hidden here. Dropping the root controller then releases the
        // window's views before the next test builds its own.
        if (container) container->hide();
        UIKeyboard::reset();
        window->setRootViewController(nullptr);
    }
    void present(const std::shared_ptr<UIView>& popup) {
        // Each call makes a new container and overwrites the field, so a test that shows a second
        // popup hides the first itself beforehand. Showing without animation and then settling
        // leaves the popup laid out and tappable at once.
        container = FDAlertView::create();
        container->setContentView(popup);
        container->showWithAnimation(false);
        driver.settle();
    }
    // Opens a date field, turns its picker to the day and closes it with "完成".
    void pickDay(TimeButton& field, const QDateTime& day) {
        driver.tapView(*field.textFiled());
        driver.settle();
        // An ASSERT in this void helper only leaves the helper, so a failed setDate is reported
        // while the calling test goes on with whatever day the picker holds.
        ASSERT_TRUE(driver.setDate(*field.datePicker(), day));
        driver.tapView(*field.doneButton());
        driver.advance(0.5);  // the picker slides away
    }
    void setSwitch(TimeOptionView& panel, bool on) {
        // Taps only when the state differs, so asking for the current state leaves the switch
        // alone instead of flipping it back.
        if (panel.switchView()->isOn() != on) driver.tapView(*panel.switchView());
        driver.settle();
    }

    // Declared first, the sandbox is built before, and destroyed after, every other member, so it
    // spans the whole life of the window and popups.
    TestSandbox sandbox;
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<FDAlertView> container;
};

// With nothing stored, both popups open on the all-time radio, with "_ _" placeholders and the
// switch off, and both kind boxes start unchecked. The popups are checked without being presented.
TEST_F(AttendPopupTest, FirstOpeningShowsAllTimeAndEmptyFields) {
    auto dates = MineQuestionOrAnserOptionView::optionViewWithType(1);
    auto kinds = AnswerMeOptionView::answerMeOptionView();
    for (const auto& panel : {dates->timeOptionView(), kinds->timeOptionView()}) {
        EXPECT_TRUE(panel->allButton()->isSelected());
        // selectedButton is checked alongside isSelected, so the panel's own record of the chosen
        // radio must agree with what the button shows.
        EXPECT_EQ(panel->selectedButton(), panel->allButton());
        EXPECT_FALSE(panel->sevenButton()->isSelected());
        EXPECT_EQ(panel->beginButton()->textFiled()->text(), QStringLiteral("_ _"));
        EXPECT_EQ(panel->endButton()->textFiled()->text(), QStringLiteral("_ _"));
        EXPECT_FALSE(panel->switchView()->isOn());
    }
    EXPECT_FALSE(kinds->questionButton()->isSelected());
    EXPECT_FALSE(kinds->answerButton()->isSelected());
    EXPECT_EQ(kinds->questionButton()->titleForState(UIControlState::normal),
              QStringLiteral("回复 “我的提问”"));
    EXPECT_EQ(kinds->answerButton()->titleForState(UIControlState::normal),
              QStringLiteral("回复 “我的回复”"));
}

TEST_F(AttendPopupTest, AMissingDayKeepsThePopupOpenAndStoresNothing) {
    // Both popups that check their input on confirm get the same case: custom range on, first day
    // picked, last day missing.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "date-range popup" : "answers-to-me popup");
        // A sandbox local to the pass, destroyed at its end, so each pass starts from its own
        // storage.
        TestSandbox fresh;
        std::shared_ptr<UIView> popup;
        std::shared_ptr<TimeOptionView> panel;
        int confirmed = 0;
        if (which == 0) {
            auto v = MineQuestionOrAnserOptionView::optionViewWithType(1);
            v->confirmHandler = [&] { ++confirmed; };
            panel = v->timeOptionView();
            popup = v;
        } else {
            auto v = AnswerMeOptionView::answerMeOptionView();
            v->confirmHandler = [&] { ++confirmed; };
            panel = v->timeOptionView();
            popup = v;
            driver.settle();
        }
        present(popup);
        if (which == 1)
            driver.tapView(*std::static_pointer_cast<AnswerMeOptionView>(popup)->questionButton());
        setSwitch(*panel, true);
        pickDay(*panel->beginButton(), popupDay(3, 1));
        const QStringList before = attendSnapshot();
        driver.tap(QStringLiteral("确认"));
        // 0.3 s is past the 0.2 s after which ConfirmHandlerTiming sees the date popup's handler
        // run. A zero count here means the handler was refused, not just late.
        driver.advance(0.3);
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("请输入结束时间")));
        EXPECT_TRUE(popup->window());
        EXPECT_EQ(attendSnapshot(), before);
        EXPECT_EQ(confirmed, 0);
        // Lets the prompt run out before the pass ends. The container is then hidden and dropped,
        // so TearDown does not hide it a second time.
        driver.advance(2);
        container->hide();
        container.reset();
    }
}

TEST_F(AttendPopupTest, CustomRangeThenSwitchedOffKeepsTheDays) {
    // Type 2 writes the my-answer keys, as the checks below show.
    auto popup = MineQuestionOrAnserOptionView::optionViewWithType(2);
    present(popup);
    auto panel = popup->timeOptionView();
    setSwitch(*panel, true);
    pickDay(*panel->beginButton(), popupDay(3, 15));  // after the last day: stored as is
    pickDay(*panel->endButton(), popupDay(3, 1));
    driver.tap(QStringLiteral("确认"));
    EXPECT_TRUE(MineAttendOption::mineAnswerCustomTimeChecked());
    EXPECT_EQ(MineAttendOption::mineAnswerTimeBeginDate()->date(), QDate(2024, 3, 15));
    EXPECT_EQ(MineAttendOption::mineAnswerTimeEndDate()->date(), QDate(2024, 3, 1));
    EXPECT_TRUE(MineAttendOption::mineAnswerTimeAllChecked());  // the hidden radio kept its state
    // The title joins the stored days in stored order, begin first: a March 15 begin and a March 1
    // end give "03.15 ~ 03.01".
    EXPECT_EQ(MineAttendOption::timeFilter(Group::mineAnswer).title, QStringLiteral("03.15 ~ 03.01"));
    // Untouched groups.
    EXPECT_FALSE(KeyValueCache::shared()->contains(QStringLiteral("KMineQuestionCustomTimeChecked")));
    EXPECT_FALSE(KeyValueCache::shared()->contains(QStringLiteral("KAnswerMeTimeBeginDate")));
    container->hide();

    // Opened again: the range comes back; switched off and confirmed, the
    // days stay and the radios are back in force.
    auto again = MineQuestionOrAnserOptionView::optionViewWithType(2);
    present(again);
    auto panel2 = again->timeOptionView();
    EXPECT_TRUE(panel2->switchView()->isOn());
    EXPECT_EQ(panel2->beginButton()->textFiled()->text(), QStringLiteral("2024-03-15"));
    // With the switch off, the seven-day radio is chosen. Confirm then clears only the custom
    // flag, and the title follows the radio.
    setSwitch(*panel2, false);
    driver.tap(QStringLiteral("近 7 日"));
    driver.tap(QStringLiteral("确认"));
    EXPECT_FALSE(MineAttendOption::mineAnswerCustomTimeChecked());
    // The begin day survives a confirm made with the switch off.
    EXPECT_EQ(MineAttendOption::mineAnswerTimeBeginDate()->date(), QDate(2024, 3, 15));
    EXPECT_EQ(MineAttendOption::timeFilter(Group::mineAnswer).title, QStringLiteral("近7日"));
}

TEST_F(AttendPopupTest, KindBoxesAreStoredOnlyOnConfirmAndGroupsStayApart) {
    // Preset stored values: both kind boxes on, plus the my-question seven-day flag, which this
    // popup must leave alone.
    MineAttendOption::setAnswerMeQuestionChecked(true);
    MineAttendOption::setAnswerMeAnswerChecked(true);
    MineAttendOption::setMineQuestionTimeSevenChecked(true);
    auto popup = AnswerMeOptionView::answerMeOptionView();
    int cancelled = 0;
    popup->cancelHandler = [&] { ++cancelled; };
    present(popup);
    EXPECT_TRUE(popup->questionButton()->isSelected());
    // The two taps turn both boxes off in the view only. Cancel then runs its handler while the
    // stored flags stay true.
    driver.tapView(*popup->questionButton());
    driver.tapView(*popup->answerButton());
    EXPECT_FALSE(popup->questionButton()->isSelected());
    driver.tap(QStringLiteral("取消"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(MineAttendOption::answerMeQuestionChecked());
    EXPECT_TRUE(MineAttendOption::answerMeAnswerChecked());

    const QStringList before = attendSnapshot();
    // Confirm is tapped on the same popup after cancel, so it stores the boxes as the taps left
    // them.
    driver.tap(QStringLiteral("确认"));  // both boxes off now
    EXPECT_FALSE(MineAttendOption::answerMeQuestionChecked());
    EXPECT_FALSE(MineAttendOption::answerMeAnswerChecked());
    const QStringList after = attendSnapshot();
    for (qsizetype i = 7; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);  // my questions and answers
    EXPECT_TRUE(MineAttendOption::mineQuestionTimeSevenChecked());
}

TEST_F(AttendPopupTest, ConfirmHandlerTiming) {
    // Both types that store on confirm call the handler after a delay. The loop pins that delay
    // between 0.19 and 0.21 s after the tap.
    for (quint64 type : {quint64(1), quint64(2)}) {
        SCOPED_TRACE(type);
        int confirmed = 0;
        std::weak_ptr<MineQuestionOrAnserOptionView> weak;
        {
            auto popup = MineQuestionOrAnserOptionView::optionViewWithType(type);
            weak = popup;
            popup->confirmHandler = [&] { ++confirmed; };
            present(popup);
        }
        driver.tap(QStringLiteral("确认"));
        container->hide();  // the container closes before the delayed call
        container.reset();
        driver.advance(0.19);
        EXPECT_EQ(confirmed, 0);
        EXPECT_FALSE(weak.expired());  // kept alive by the delayed task
        // 0.19 + 0.02 = 0.21 s after the tap, just past the delay, so the count moves from 0 to 1
        // here.
        driver.advance(0.02);
        EXPECT_EQ(confirmed, 1);
        // Finishes any work the delayed call started before the next type's popup is made.
        driver.settle();
    }
    // The answers-to-me popup calls its handler during the tap itself, with no time advanced.
    auto kinds = AnswerMeOptionView::answerMeOptionView();
    int confirmed = 0;
    kinds->confirmHandler = [&] { ++confirmed; };
    present(kinds);
    driver.tap(QStringLiteral("确认"));
    EXPECT_EQ(confirmed, 1);  // at once
}

TEST_F(AttendPopupTest, OtherTypesCheckButStoreNothing) {
    // Type 3 validates like the date popups but writes none of the seventeen keys.
    auto popup = MineQuestionOrAnserOptionView::optionViewWithType(3);
    int confirmed = 0;
    popup->confirmHandler = [&] { ++confirmed; };
    present(popup);
    auto panel = popup->timeOptionView();
    setSwitch(*panel, true);
    // saveData is called directly, not through the button, and returns false while the switch is
    // on with no first day.
    EXPECT_FALSE(popup->saveData());  // no first day
    pickDay(*panel->beginButton(), popupDay(4, 1));
    pickDay(*panel->endButton(), popupDay(4, 2));
    const QStringList before = attendSnapshot();
    driver.tap(QStringLiteral("确认"));
    driver.advance(0.3);
    // After 0.3 s the handler has run, yet every entry reads as before, so the accepted range
    // reached no key in the store.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(attendSnapshot(), before);
}

// The first day turned on the picker's wheels as a finger and the mouse
// wheel turn them: a month dragged down is the month before, a day wheeled
// towards the user the next day; the field follows and confirm stores it.
TEST_F(AttendPopupTest, TheFirstDayIsTurnedOnTheWheels) {
    auto popup = MineQuestionOrAnserOptionView::optionViewWithType(2);
    present(popup);
    auto panel = popup->timeOptionView();
    setSwitch(*panel, true);
    TimeButton& begin = *panel->beginButton();
    // The picker is set to March 14 before it opens, while the field still shows "_ _". The wheels
    // therefore start one row from the days the drag and the wheel aim for.
    begin.datePicker()->setDate(popupDay(3, 14));
    driver.tapView(*begin.textFiled());
    driver.advance(0.5);  // the picker slides up
    UIDatePicker& picker = *begin.datePicker();
    ASSERT_EQ(picker.window(), window.get());
    // The picker is split into three equal columns. At a width of 300 the month point lies at x
    // 150 and the day point at x 250, both at half height, then converted to the window points the
    // driver works in.
    const CGFloat column = picker.bounds().width() / 3;
    const CGFloat middle = picker.bounds().height() / 2;
    const CGPoint month = picker.convertPointToView(CGPoint(column * 1.5, middle), nullptr);
    const CGPoint day = picker.convertPointToView(CGPoint(column * 2.5, middle), nullptr);

    const CGFloat row = UIDatePicker::rowHeight;
    // The finger moves one row down by 0.2 s, then rests at the same point until 0.6 s, so it
    // lifts off from a standstill.
    driver.drag({{month, 0},
                 {CGPoint(month.x, month.y + row / 2), 0.1},
                 {CGPoint(month.x, month.y + row), 0.2},
                 {CGPoint(month.x, month.y + row), 0.6}});
    EXPECT_EQ(begin.textFiled()->text(), QStringLiteral("_ _")) << "nothing until the wheel rests";
    driver.advance(1);
    EXPECT_EQ(begin.textFiled()->text(), QStringLiteral("2024-02-14"));
    // One notch on the day column moves the day by one row. The returned bool tells whether the
    // wheel event was delivered.
    EXPECT_TRUE(driver.wheel(day, CGPoint(0, WindowHost::wheelNotch)));
    driver.advance(1);
    EXPECT_EQ(begin.textFiled()->text(), QStringLiteral("2024-02-15"));
    saveTestImage(driver.screenshot(), "attend-popups/first-day-turned.png");
    // The first field's picker is closed, with time to slide away, before the end field's picker
    // is opened.
    driver.tapView(*begin.doneButton());
    driver.advance(0.5);
    pickDay(*panel->endButton(), popupDay(3, 1));
    driver.tap(QStringLiteral("确认"));
    // The stored begin is the wheeled day, not the one the picker started on, so confirm reads
    // what the field shows.
    EXPECT_EQ(MineAttendOption::mineAnswerTimeBeginDate()->date(), QDate(2024, 2, 15));
}

TEST_F(AttendPopupTest, RendersBothPopupsInBothModes) {
    auto dates = MineQuestionOrAnserOptionView::optionViewWithType(1);
    present(dates);
    QImage shot = driver.screenshot();
    saveTestImage(shot, "attend-popups/dates-radios.png");
    // The helper doubles point coordinates to index the screenshot, so it reads the right pixel
    // only when the screen scale is 2.
    auto pixel = [&](const QImage& img, const UIView& view, CGPoint local) {
        const CGPoint p = view.convertPointToView(local, nullptr);
        return img.pixelColor(int(p.x * 2), int(p.y * 2));
    };
    // Each sample point lies inside its button: the confirm pill must be filled with the accent
    // colour, and the cancel pill must be near white inside its outline.
    const QColor confirmFill = pixel(shot, *dates->confirmButton(), CGPoint(12, 20));
    EXPECT_EQ(confirmFill, palette::accent().toQColor());
    const QColor cancelInside = pixel(shot, *dates->cancelButton(), CGPoint(20, 6));
    EXPECT_GT(cancelInside.red(), 245);  // an outlined pill, white inside
    auto panel = dates->timeOptionView();
    setSwitch(*panel, true);
    pickDay(*panel->beginButton(), popupDay(3, 1));
    pickDay(*panel->endButton(), popupDay(3, 15));
    saveTestImage(driver.screenshot(), "attend-popups/dates-custom.png");
    container->hide();

    // Storing the question box as checked first gives one checked and one unchecked title to
    // compare.
    MineAttendOption::setAnswerMeQuestionChecked(true);
    auto kinds = AnswerMeOptionView::answerMeOptionView();
    present(kinds);
    shot = driver.screenshot();
    saveTestImage(shot, "attend-popups/answer-me-radios.png");
    // The checked box's title is red, the unchecked one's grey.
    EXPECT_EQ(kinds->questionButton()->currentTitleColor(),
              UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0));
    EXPECT_EQ(kinds->answerButton()->currentTitleColor(), UIColor::colorWithWhite(153 / 255.0));
    auto kindsPanel = kinds->timeOptionView();
    setSwitch(*kindsPanel, true);
    pickDay(*kindsPanel->beginButton(), popupDay(3, 1));
    pickDay(*kindsPanel->endButton(), popupDay(3, 15));
    saveTestImage(driver.screenshot(), "attend-popups/answer-me-custom.png");
}

// The earlier my-replies popup stores every choice as it is made; confirm
// and cancel only run their handlers.
TEST_F(AttendPopupTest, EarlierRepliesPopupStoresEachChoiceAtOnce) {
    // The my-question seven-day flag is set first, so the end of the test can show this popup
    // touched only the my-answer keys.
    MineAttendOption::setMineQuestionTimeSevenChecked(true);
    auto popup = MineAnswerOptionView::mineQuestionOptionView();
    // ASSERT here, since every later line dereferences popup.
    ASSERT_TRUE(popup);
    int confirmed = 0, cancelled = 0;
    popup->confirmHandler = [&] { ++confirmed; };
    popup->cancelHandler = [&] { ++cancelled; };
    present(popup);
    auto panel = popup->timeOptionView();
    EXPECT_TRUE(panel->allButton()->isSelected());
    EXPECT_FALSE(panel->switchView()->isOn());
    saveTestImage(driver.screenshot(), "attend-popups/earlier-replies.png");
    EXPECT_EQ(popup->confirmButton()->currentTitle(), QStringLiteral("确认"));
    EXPECT_EQ(popup->cancelButton()->currentTitle(), QStringLiteral("取消"));

    // A radio switches like a radio and both states are stored at once.
    driver.tap(QStringLiteral("近 7 日"));
    EXPECT_FALSE(panel->allButton()->isSelected());
    // The tap writes both radio flags: seven on and all off.
    EXPECT_TRUE(MineAttendOption::mineAnswerTimeSevenChecked());
    EXPECT_FALSE(MineAttendOption::mineAnswerTimeAllChecked());
    // Days picked in the fields are stored as they are picked.
    setSwitch(*panel, true);
    EXPECT_TRUE(MineAttendOption::mineAnswerCustomTimeChecked());
    pickDay(*panel->beginButton(), popupDay(5, 20));
    EXPECT_EQ(MineAttendOption::mineAnswerTimeBeginDate()->date(), QDate(2024, 5, 20));
    // The end day was never picked, so its getter gives no date.
    EXPECT_FALSE(MineAttendOption::mineAnswerTimeEndDate());

    // Cancel undoes nothing; confirm checks nothing and runs at once.
    driver.tap(QStringLiteral("取消"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(MineAttendOption::mineAnswerCustomTimeChecked());
    driver.tap(QStringLiteral("确认"));
    EXPECT_EQ(confirmed, 1);
    // No end-day prompt appears, even though only the first day is set.
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("请输入结束时间")));
    // Only the my-replies group moved.
    EXPECT_TRUE(MineAttendOption::mineQuestionTimeSevenChecked());
    EXPECT_FALSE(KeyValueCache::shared()->contains(QStringLiteral("KMineQuestionCustomTimeChecked")));
    EXPECT_FALSE(KeyValueCache::shared()->contains(QStringLiteral("KAnswerMeTimeSevenChecked")));
    container->hide();

    // Opened again it shows the stored choice, the date-range popup's way.
    auto again = MineAnswerOptionView::mineQuestionOptionView();
    present(again);
    auto panel2 = again->timeOptionView();
    // The reopened popup shows the switch on, the stored first day, a placeholder for the missing
    // last day, and the seven-day radio still selected underneath.
    EXPECT_TRUE(panel2->switchView()->isOn());
    EXPECT_EQ(panel2->beginButton()->textFiled()->text(), QStringLiteral("2024-05-20"));
    EXPECT_EQ(panel2->endButton()->textFiled()->text(), QStringLiteral("_ _"));
    EXPECT_TRUE(panel2->sevenButton()->isSelected());
    EXPECT_EQ(panel2->selectedButton(), panel2->sevenButton());
    saveTestImage(driver.screenshot(), "attend-popups/earlier-replies-custom.png");
}

}  // namespace
