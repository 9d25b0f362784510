/*
 * Checks the small controls in a 375 by 667 window that a UIDriver works on virtual time: a
 * switch, a segmented control, a page control, pickers used as input views, a date picker with a
 * done bar, the keyboard accessory bar and the return key. Each fixture resets the process-wide
 * keyboard before and after its test. It gives watch(), which appends "value" and "upInside" to
 * one shared list, so a test can compare the events a control sent and their order. Most tests set
 * a control from code, expect no events, then act through the driver and expect them. Screenshots
 * are written with saveTestImage.
 */
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIToolbar.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QImage>

namespace {

void save(const QImage& image, const QString& name) {
    saveTestImage(image, name);
}

class ControlsTest : public ::testing::Test {
protected:
    // The keyboard is reset before the window is made, so frames left by an earlier test cannot
    // leak in. The driver settles the shown window before any test taps into it.
    void SetUp() override {
        UIKeyboard::reset();
        window = UIWindow::create(CGRect(0, 0, 375, 667));
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        driver.settle();
    }
    void TearDown() override {
        // Resigning before the reset ends editing the normal way first; the reset then clears
        // whatever keyboard state is left for the next test.
        if (auto r = UIResponder::currentFirstResponder()) r->resignFirstResponder();
        UIKeyboard::reset();
    }
    // Counts the events a control sends, in order.
    QStringList* watch(UIControl& control) {
        // Both actions push onto the same list, so its order is the order in which the control
        // sent the two events.
        control.addAction([this](UIControl&) { events << "value"; }, UIControlEvent::valueChanged);
        control.addAction([this](UIControl&) { events << "upInside"; }, UIControlEvent::touchUpInside);
        return &events;
    }
    VirtualTime time;
    UIDriver driver;
    std::shared_ptr<UIWindow> window;
    QStringList events;
};

TEST_F(ControlsTest, SwitchSendsOnlyOnAUserFlip) {
    auto sw = UISwitch::create(CGRect(100, 100, 0, 0));
    // The requested size is zero, yet the switch takes 51 by 31 points.
    EXPECT_EQ(sw->frame().size, CGSize(51, 31));
    window->addSubview(sw);
    watch(*sw);
    // A set from code leaves the list empty; only a user flip reports anything.
    sw->setOn(true, true);
    EXPECT_TRUE(events.isEmpty());
    // The tap turns the switch from on to off and sends valueChanged before touchUpInside.
    driver.tapView(*sw);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(events, QStringList({"value", "upInside"}));
}

TEST_F(ControlsTest, SegmentedControlSendsOnlyOnARealChange) {
    auto seg = UISegmentedControl::create({QStringLiteral("问题"), QStringLiteral("回答")},
                                          CGRect(80, 100, 200, 29));
    window->addSubview(seg);
    watch(*seg);
    // Selecting from code sends nothing, even on a control that has just been built.
    seg->setSelectedSegmentIndex(0);
    EXPECT_TRUE(events.isEmpty());
    // One tap: the title to tap, the index expected afterwards, and the exact events expected.
    struct Step {
        QString tap;
        int selected;
        QStringList events;
    };
    // Trace: tapping the already selected segment 0 sends only upInside; tapping segment 1 changes
    // the index and sends value then upInside; tapping segment 1 again is no change, so only
    // upInside.
    for (const Step& step : {Step{QStringLiteral("问题"), 0, {"upInside"}},
                             Step{QStringLiteral("回答"), 1, {"value", "upInside"}},
                             Step{QStringLiteral("回答"), 1, {"upInside"}}}) {
        // Cleared for each step, so every comparison covers only that step's tap.
        events.clear();
        ASSERT_TRUE(driver.tap(step.tap));
        EXPECT_EQ(seg->selectedSegmentIndex(), step.selected);
        EXPECT_EQ(events, step.events);
    }
    // Index 7 is past the two segments and gives noSegment rather than a clamped index.
    seg->setSelectedSegmentIndex(7);
    EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControl::noSegment);
}

TEST_F(ControlsTest, PageControlDotsStayResizableAndATapSteps) {
    auto pc = UIPageControl::create(CGRect(0, 600, 375, 20));
    window->addSubview(pc);
    pc->setNumberOfPages(3);
    EXPECT_EQ(pc->sizeForNumberOfPages(3).width, 39);
    // One dot subview per page.
    ASSERT_EQ(pc->subviews().size(), 3u);
    // A caller resizes the dots; layout keeps their sizes.
    for (const auto& dot : pc->subviews()) dot->setFrame(CGRect(0, 0, 12, 12));
    // Layout is forced to run here; without it the test could not tell whether layout keeps the
    // caller's 12 by 12 dots.
    pc->setNeedsLayout();
    driver.settle();
    EXPECT_EQ(pc->subviews()[1]->frame().size, CGSize(12, 12));
    // The middle of three dots sits at the control's horizontal centre, 375 / 2 = 187.5.
    EXPECT_DOUBLE_EQ(pc->subviews()[1]->center().x, 187.5);
    watch(*pc);
    // x 300 is right of the centre at 187.5, so the tap steps forward from page 0 to page 1.
    driver.tapPoint(CGPoint(300, 610));
    EXPECT_EQ(pc->currentPage(), 1);
    driver.tapPoint(CGPoint(300, 610));
    driver.tapPoint(CGPoint(300, 610));  // the last page: no change
    EXPECT_EQ(pc->currentPage(), 2);
    // Only the steps 0 to 1 and 1 to 2 changed the page, so the third tap added no value event.
    EXPECT_EQ(events.count("value"), 2);
    // x 50 is left of the centre, so the tap steps back from page 2 to page 1.
    driver.tapPoint(CGPoint(50, 610));
    EXPECT_EQ(pc->currentPage(), 1);
    // 9 is past the last index, so the page is clamped to 2 of 0 to 2.
    pc->setCurrentPage(9);
    EXPECT_EQ(pc->currentPage(), 2);
}

// One component of five rows titled by their numbers. Each row that didSelectRow reports is
// recorded, so the test can tell user selections from selections made in code.
class Rows : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponents(UIPickerView&) override { return 1; }
    int numberOfRowsInComponent(UIPickerView&, int) override { return 5; }
    DelegateAnswer<QString> titleForRow(UIPickerView&, int row, int) override { return QString::number(row); }
    Implemented didSelectRow(UIPickerView&, int row, int) override {
        picked.push_back(row);
        return Implemented::yes;
    }
    std::vector<int> picked;
};

TEST_F(ControlsTest, PickerAsAnInputViewThroughTheDriver) {
    auto rows = std::make_shared<Rows>();
    auto picker = UIPickerView::create(CGRect(0, 0, 375, 216));
    picker->setDataSource(rows);
    picker->setDelegate(rows);
    auto cell = UITextField::create(CGRect(20, 100, 335, 40));
    // As the input view, the picker is shown in the keyboard area while the cell is first
    // responder.
    cell->setInputView(picker);
    window->addSubview(cell);
    ASSERT_TRUE(cell->becomeFirstResponder());
    // A quarter second lets the keyboard slide in; the picker is then in the window.
    driver.advance(0.25);
    EXPECT_EQ(picker->window(), window.get());

    // A selection from code does not reach didSelectRow.
    picker->selectRow(2, 0);
    EXPECT_TRUE(rows->picked.empty());
    // Row 4 is the last of rows 0 to 4 and is reported. Row 5 does not exist, so the driver
    // returns false and nothing is recorded.
    EXPECT_TRUE(driver.selectPickerRow(*picker, 4));
    EXPECT_FALSE(driver.selectPickerRow(*picker, 5));
    // A tap on the row just above the selection.
    const CGRect above = picker->rectForRow(3, 0);
    // rectForRow is in the picker's coordinates; a null target view converts its centre to window
    // coordinates for tapPoint.
    driver.tapPoint(picker->convertPointToView(CGPoint(above.midX(), above.midY()), nullptr));
    EXPECT_EQ(rows->picked, (std::vector<int>{4, 3}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
}

TEST_F(ControlsTest, DatePickerAsInputViewWithDoneAccessory) {
    auto picker = UIDatePicker::create(CGRect(0, 0, 375, 216));
    // A date-only picker bounded by 1970 and 2099 and starting on 2016-05-20.
    picker->setDatePickerMode(UIDatePickerMode::date);
    picker->setMinimumDate(QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    picker->setMaximumDate(QDateTime(QDate(2099, 1, 1), QTime(0, 0), Qt::UTC));
    picker->setDate(QDateTime(QDate(2016, 5, 20), QTime(0, 0), Qt::UTC));
    int changes = 0;
    picker->addAction([&](UIControl&) { ++changes; }, UIControlEvent::valueChanged);

    auto field = UITextField::create(CGRect(20, 100, 335, 40));
    field->setPlaceholder(QStringLiteral("开始时间"));
    field->layer()->setBorderWidth(0.5);
    field->setInputView(picker);
    auto bar = UIToolbar::create(CGRect(0, 0, 375, 30));
    auto done = UIBarButtonItem::createWithTitle(QStringLiteral("完成"));
    done->setAction([&](UIBarButtonItem&) { field->resignFirstResponder(); });
    // 315 points of fixed space push the done item to the bar's right end.
    bar->setItems({UIBarButtonItem::fixedSpace(375 - 60), done});
    field->setInputAccessoryView(bar);
    window->addSubview(field);

    driver.tap(QStringLiteral("开始时间"));
    driver.advance(0.25);
    // The 216-point picker plus the 30-point bar is 246 tall, so the area starts at 667 - 246 =
    // 421.
    EXPECT_EQ(UIKeyboard::frame(), CGRect(0, 421, 375, 246));

    // Code sets send nothing; the user's choices are clamped to the limits.
    picker->setDate(QDateTime(QDate(2017, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(changes, 0);
    // 2150 is past the maximum. The driver still succeeds, the date is clamped to 2099-01-01, and
    // one change is counted.
    EXPECT_TRUE(driver.setDate(*picker, QDateTime(QDate(2150, 1, 1), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(picker->date(), picker->maximumDate());
    EXPECT_TRUE(driver.setDate(*picker, QDateTime(QDate(2016, 5, 20), QTime(0, 0), Qt::UTC)));
    // Two changes, both from the driver; the code set above counted none.
    EXPECT_EQ(changes, 2);
    save(driver.screenshot(), QStringLiteral("date-picker-input-view.png"));

    // The done item's action resigns the field, which takes the keyboard down.
    ASSERT_TRUE(driver.tap(QStringLiteral("完成")));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(ControlsTest, KeyboardStandInWithAccessoryBar) {
    auto field = UITextField::create(CGRect(10, 30, 355, 30));
    field->setPlaceholder(QStringLiteral("请输入用户的昵称"));
    field->setClearButtonMode(UITextFieldViewMode::whileEditing);
    field->setReturnKeyType(UIReturnKeyType::search);
    field->layer()->setBorderWidth(0.5);
    field->layer()->setCornerRadius(5);
    auto bar = UIToolbar::create(CGRect(0, 0, 375, 30));
    auto done = UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem::done);
    bar->setItems({UIBarButtonItem::fixedSpace(375 - 60), done});
    field->setInputAccessoryView(bar);
    window->addSubview(field);
    driver.tap(QStringLiteral("请输入用户的昵称"));
    driver.typeText(QStringLiteral("角色"));
    // The marked text is left composing, so the screenshot shows the input-method state.
    driver.setMarkedText(QStringLiteral("ming"));
    driver.advance(0.25);
    // The bar is moved into the keyboard view and keeps its own frame there, at the top of that
    // view.
    EXPECT_EQ(bar->superview(), UIKeyboard::view().get());
    EXPECT_EQ(bar->frame(), CGRect(0, 0, 375, 30));
    // Done sits at the bar's right end.
    ASSERT_TRUE(done->view());
    // After 375 - 60 = 315 points of fixed space, done starts past 315 and ends within 375.
    EXPECT_GT(done->view()->frame().origin.x, 375 - 60);
    EXPECT_LE(done->view()->frame().maxX(), 375);
    save(driver.screenshot(), QStringLiteral("keyboard-with-accessory.png"));
}

// A finger finds the return key where the keyboard draws it; with another
// input view, or none, there is no such key.
TEST_F(ControlsTest, TheReturnKeyIsWhereTheKeyboardDrawsIt) {
    auto text = UITextView::create(CGRect(10, 30, 355, 100));
    auto field = UITextField::create(CGRect(10, 150, 355, 30));
    // The field has its own 180-point input view and no system keyboard.
    field->setInputView(UIView::create(CGRect(0, 0, 375, 180)));
    window->addSubview(text);
    window->addSubview(field);
    // With no keyboard up, there is no return key frame.
    EXPECT_TRUE(UIKeyboard::returnKeyFrame().isNull());
    text->becomeFirstResponder();
    driver.advance(UIKeyboard::animationDuration);
    const CGRect key = UIKeyboard::returnKeyFrame();
    ASSERT_FALSE(key.isNull());
    EXPECT_TRUE(UIKeyboard::frame().contains(key));
    EXPECT_GT(key.midX(), 375 / 2.0) << "at the right";
    EXPECT_GT(key.midY(), UIKeyboard::frame().midY()) << "in the bottom row";
    driver.typeText(QStringLiteral("ab"));
    // The tap at the key's centre reaches the text view as a return, so "ab" gains a line break.
    driver.tapPoint(CGPoint(key.midX(), key.midY()));
    EXPECT_EQ(text->text(), QStringLiteral("ab\n"));

    field->becomeFirstResponder();
    driver.advance(UIKeyboard::animationDuration);
    // A custom input view has no return key, so the frame is null again.
    EXPECT_TRUE(UIKeyboard::returnKeyFrame().isNull());
    field->resignFirstResponder();
    driver.advance(UIKeyboard::animationDuration);
    EXPECT_TRUE(UIKeyboard::returnKeyFrame().isNull());
}

// The keyboard is process-wide: a reset between tests must not leave its
// slide under way for the next test's clock to run out.
TEST_F(ControlsTest, AResetKeyboardLeavesNoSlideBehind) {
    auto field = UITextField::create(CGRect(10, 30, 355, 30));
    window->addSubview(field);
    field->becomeFirstResponder();
    driver.settle();
    ASSERT_TRUE(UIKeyboard::view());
    field->resignFirstResponder();  // the slide down starts
    driver.settle();
    UIKeyboard::reset();
    EXPECT_FALSE(UIKeyboard::view());
    // The clock is read before the call so that any time spent finishing animations would show.
    const double before = VirtualTime::now();
    // It returns true without moving the virtual clock, so nothing of the reset keyboard was still
    // animating.
    EXPECT_TRUE(driver.finishAnimations());
    EXPECT_DOUBLE_EQ(VirtualTime::now(), before) << "nothing left moving";
}

}  // namespace
