/*
 * Checks TimeOptionView, a panel that shows either two radio options or a begin/end pair of
 * TimeButton date fields, swapped by a UISwitch. The fixture builds the panel in a 375 pt wide
 * window and wires each handler to append a tag to calls, so tests can assert which callbacks ran
 * and in what order. optionsShown and datesShown read visibility through the driver and require
 * one pair shown and the other hidden. The tests cover the initial layout, selection by tap, the
 * index setter, switching in code and by tap, the date field's keyboard, bounds and done button,
 * and the rendered colours.
 */
#include "widgets/TimeOptionView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/RadioButton.h"
#include "widgets/TimeButton.h"

#include <QtCore/QStringList>

using namespace widget_pixels;

namespace {

class TimeOptionViewTest : public WidgetScreen {
protected:
    void SetUp() override {
        WidgetScreen::SetUp();
        panel = TimeOptionView::create(CGRect(0, 100, 375, 150));
        panel->allTimeHandler = [this] { calls << "all"; };
        panel->sevenTimeHandler = [this] { calls << "seven"; };
        panel->beginTimeHandler = [this] { calls << "begin"; };
        panel->endTimeHandler = [this] { calls << "end"; };
        // The custom handler receives the switch's new state, recorded as "custom on" or "custom
        // off".
        panel->customTimeHandler = [this](bool on) { calls << (on ? "custom on" : "custom off"); };
        window->addSubview(panel);
        // Settling lays the panel out before the tests read frames or visibility.
        driver.settle();
    }
    bool optionsShown() const {
        return driver.isVisible(*panel->allButton()) && driver.isVisible(*panel->sevenButton()) &&
               !driver.isVisible(*panel->beginButton()) && !driver.isVisible(*panel->endButton());
    }
    bool datesShown() const {
        return !driver.isVisible(*panel->allButton()) && !driver.isVisible(*panel->sevenButton()) &&
               driver.isVisible(*panel->beginButton()) && driver.isVisible(*panel->endButton());
    }

    std::shared_ptr<TimeOptionView> panel;
    QStringList calls;
};

TEST_F(TimeOptionViewTest, StartsWithTheOptionsAndNothingSelected) {
    EXPECT_TRUE(optionsShown());
    EXPECT_FALSE(panel->switchView()->isOn());
    EXPECT_EQ(panel->selectedButton(), nullptr);
    EXPECT_FALSE(panel->allButton()->isSelected());
    EXPECT_FALSE(panel->sevenButton()->isSelected());
    // An unset date field shows the "_ _" placeholder and has no time value.
    EXPECT_EQ(panel->beginButton()->textFiled()->text(), QStringLiteral("_ _"));
    EXPECT_FALSE(panel->beginButton()->time().has_value());
    // Frames are written as sums: the first row sits at 10 + 22 + 5 = 37 and the seven option 30
    // pt lower at 67. Option rows are 375 - 30 = 345 wide and date rows 375 - 35 = 340, both
    // starting at x 20.
    EXPECT_EQ(panel->allButton()->frame(), CGRect(20, 10 + 22 + 5, 375 - 30, 30));
    EXPECT_EQ(panel->sevenButton()->frame().origin.y, 10 + 22 + 5 + 30);
    EXPECT_EQ(panel->beginButton()->frame(), CGRect(20, 10 + 22 + 5, 375 - 35, 30));
}

TEST_F(TimeOptionViewTest, TapsSelectAndTheSelectedOptionIsInert) {
    struct Step {
        QString tap;
        bool allOn;
        bool sevenOn;
        QStringList calls;
    } steps[] = {
        {"全部", true, false, {"all"}},
        {"全部", true, false, {"all"}},  // inert
        {"近 7 日", false, true, {"all", "seven"}},
        {"近 7 日", false, true, {"all", "seven"}},
        {"全部", true, false, {"all", "seven", "all"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap.toStdString());
        ASSERT_TRUE(driver.tap(s.tap));
        EXPECT_EQ(panel->allButton()->isSelected(), s.allOn);
        EXPECT_EQ(panel->sevenButton()->isSelected(), s.sevenOn);
        EXPECT_EQ(calls, s.calls);
    }
}

TEST_F(TimeOptionViewTest, SelectedIndexTakesOnlyZeroOrOne) {
    struct Case {
        int index;
        RadioButton* expected;
    } cases[] = {
        {0, panel->allButton()},
        {2, panel->allButton()},
        {1, panel->sevenButton()},
        {-1, panel->sevenButton()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        panel->selectedRadioButtonIndex(c.index);
        EXPECT_EQ(panel->selectedButton(), c.expected);
        // The looks are the host's.
        EXPECT_FALSE(panel->allButton()->isSelected());
        EXPECT_FALSE(panel->sevenButton()->isSelected());
    }
    // The pointed option is inert, the other one takes the tap.
    ASSERT_TRUE(driver.tap("近 7 日"));
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(driver.tap("全部"));
    EXPECT_EQ(calls, QStringList{"all"});
}

TEST_F(TimeOptionViewTest, SetCustomTimeOpenSwapsThePairsSilently) {
    // Opening in code swaps the pairs and turns the switch on without calling customTimeHandler,
    // as the empty calls list at the end shows.
    panel->setCustomTimeOpen(true);
    driver.settle();
    EXPECT_TRUE(datesShown());
    EXPECT_TRUE(panel->switchView()->isOn());
    panel->setCustomTimeOpen(false);
    driver.settle();
    EXPECT_TRUE(optionsShown());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(TimeOptionViewTest, SwitchingOffClosesAnOpenPicker) {
    driver.tapView(*panel->switchView());
    driver.settle();
    EXPECT_TRUE(datesShown());
    EXPECT_EQ(calls, QStringList{"custom on"});

    // Tapping the begin field makes it first responder, bringing up the keyboard and the begin
    // button's date picker.
    driver.tapView(*panel->beginButton()->textFiled());
    driver.settle();
    EXPECT_TRUE(panel->beginButton()->textFiled()->isFirstResponder());
    EXPECT_TRUE(UIKeyboard::isVisible());
    EXPECT_TRUE(driver.isVisible(*panel->beginButton()->datePicker()));
    shoot("time_filter/picker_open.png");

    // Turning the switch off while the field is editing must also resign it, so the keyboard
    // leaves with the date pair.
    driver.tapView(*panel->switchView());
    driver.settle();
    EXPECT_FALSE(panel->beginButton()->textFiled()->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::isVisible());
    EXPECT_TRUE(optionsShown());
    EXPECT_EQ(calls, (QStringList{"custom on", "custom off"}));
}

TEST_F(TimeOptionViewTest, DoneWithoutATurnKeepsTheEmptyDate) {
    panel->setCustomTimeOpen(true);
    driver.settle();
    TimeButton& begin = *panel->beginButton();
    driver.tapView(*begin.textFiled());
    driver.settle();
    ASSERT_TRUE(begin.textFiled()->isFirstResponder());
    // Done without any picker change leaves the placeholder and no time.
    driver.tapView(*begin.doneButton());
    driver.settle();
    EXPECT_FALSE(begin.textFiled()->isFirstResponder());
    EXPECT_EQ(begin.textFiled()->text(), QStringLiteral("_ _"));
    EXPECT_FALSE(begin.time().has_value());

    // A picker change writes both the text and the time.
    begin.datePicker()->setDate(QDateTime(QDate(2020, 3, 4), QTime(0, 0)));
    // The valueChanged event is sent by hand, as a turn of the picker would send it, to run the
    // action that writes the text as yyyy-MM-dd and stores the time.
    begin.datePicker()->sendActionsForControlEvents(UIControlEvent::valueChanged);
    EXPECT_EQ(begin.textFiled()->text(), QStringLiteral("2020-03-04"));
    ASSERT_TRUE(begin.time().has_value());
    // setTime leaves the picker where it is.
    begin.setTime(std::nullopt);
    EXPECT_EQ(begin.textFiled()->text(), QStringLiteral("_ _"));
    EXPECT_EQ(begin.datePicker()->date().date(), QDate(2020, 3, 4));
}

TEST_F(TimeOptionViewTest, PickerIsBoundedAndDateFieldsCallTheirHandlers) {
    UIDatePicker& picker = *panel->beginButton()->datePicker();
    // The picker is bounded by 1970-01-01 and 2099-01-01. Dates outside are clamped, so 2150
    // becomes the maximum and 1900 the minimum.
    EXPECT_EQ(picker.minimumDate(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    EXPECT_EQ(picker.maximumDate(), QDateTime(QDate(2099, 1, 1), QTime(0, 0)));
    picker.setDate(QDateTime(QDate(2150, 1, 1), QTime(0, 0)));
    EXPECT_EQ(picker.date(), picker.maximumDate());
    picker.setDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    EXPECT_EQ(picker.date(), picker.minimumDate());

    panel->setCustomTimeOpen(true);
    driver.settle();
    // In date mode the two fields are found by their titles; each tap calls its own handler in tap
    // order.
    driver.tap("开始时间");
    driver.tap("结束时间");
    EXPECT_EQ(calls, (QStringList{"begin", "end"}));
}

TEST_F(TimeOptionViewTest, RendersBothModes) {
    driver.tap("全部");
    QImage options = shoot("time_filter/options.png");
    // The selected title in the accent itself, not a red of the palette next to it.
    const UILabel& chosen = *panel->allButton()->titleLabel();
    const CGRect title = chosen.convertRectToView(chosen.bounds(), nullptr);
    // With tolerance 0, more than 20 pixels of exactly palette::accent must lie in the title's
    // window rect, and accentNeighbours must find no nearby palette colour there.
    EXPECT_GT(count(options, title, palette::accent(), 0), 20);
    EXPECT_EQ(accentNeighbours(options, title), 0);
    panel->setCustomTimeOpen(true);
    QImage dates = shoot("time_filter/dates.png");
    // "_ _" in its blue itself: the cancel blue is three levels away.
    EXPECT_GT(count(dates, CGRect(255, 137, 120, 30), palette::timeFieldBlue(), 0), 10);
}

}  // namespace
