/*
 * Builds a control with a title label on the left and a 120-point, right-aligned text field whose
 * keyboard is replaced by a date picker under a bar holding a done button. Picker changes go
 * straight to setTime, which stores the date and shows it as yyyy-MM-dd or as the empty text. The
 * done button only ends editing, so there is no separate commit step. Instances come from create,
 * because build registers targets through shared_from_this.
 */
#include "widgets/TimeButton.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/TextStyles.h"

namespace {
// Limits read in the device's zone.
QDateTime timeButtonLimit(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}
}  // namespace

std::shared_ptr<TimeButton> TimeButton::create(const CGRect& frame) {
    auto button = std::shared_ptr<TimeButton>(new TimeButton(frame));
    button->build();
    return button;
}

TimeButton::TimeButton(const CGRect& frame) : UIControl(frame) {}

QString TimeButton::dateFormatter() {
    return QStringLiteral("yyyy-MM-dd");
}

void TimeButton::build() {
    // The input view spans the screen's width, not the control's width.
    const CGFloat w = UIScreen::mainScreen().bounds().size.width;
    tiltleLabel_ = UILabel::create();
    textstyle::softTitle().apply(*tiltleLabel_);
    addSubview(tiltleLabel_);

    containerView_ = UIView::create(CGRect(0, 0, w, 192));
    datePicker_ = UIDatePicker::create(CGRect(0, 20, w, 192 - 20));
    datePicker_->setDatePickerMode(UIDatePickerMode::date);
    datePicker_->setMinimumDate(timeButtonLimit("1970-01-01 00:00"));
    datePicker_->setMaximumDate(timeButtonLimit("2099-01-01 00:00"));
    containerView_->addSubview(datePicker_);
    auto bar = UIView::create(CGRect(0, 0, w, 40));
    // The bar covers the picker's top 20 points; giving it the picker's background colour hides
    // the overlap.
    bar->setBackgroundColor(datePicker_->backgroundColor());
    containerView_->addSubview(bar);
    doneButton_ = UIButton::create(CGRect(w - 60, 0, 60, 40));
    doneButton_->setTitle(QStringLiteral("完成"), UIControlState::normal);
    doneButton_->setTitleColor(palette::accent(), UIControlState::normal);
    bar->addSubview(doneButton_);

    textFiled_ = UITextField::create();
    textFiled_->setTextAlignment(NSTextAlignment::right);
    textFiled_->setTextColor(palette::timeFieldBlue());
    textFiled_->setFont(textfont::title());
    // The container replaces the keyboard when the field starts editing.
    textFiled_->setInputView(containerView_);
    addSubview(textFiled_);

    const UIView* self = this;
    tiltleLabel_->makeConstraints([self](ConstraintMaker& m) {
        m.leading().equalTo(self);
        m.top().bottom().equalTo(self);
    });
    textFiled_->makeConstraints([self](ConstraintMaker& m) {
        m.trailing().equalTo(self);
        m.width().equalTo(120);
        m.top().equalTo(self).offset(2.5);
        m.bottom().equalTo(self).offset(-2.5);
    });

    datePicker_->addTarget(std::static_pointer_cast<TimeButton>(shared_from_this()),
                           &TimeButton::datePickerChange, UIControlEvent::valueChanged);
    doneButton_->addTarget(std::static_pointer_cast<TimeButton>(shared_from_this()),
                           &TimeButton::confirmButtonClick, UIControlEvent::touchUpInside);
    setTime(std::nullopt);
}

void TimeButton::setTime(const std::optional<QDateTime>& time) {
    time_ = time;
    // An invalid date shows the empty text but is still kept in time_.
    textFiled_->setText(time && time->isValid() ? time->toString(dateFormatter()) : emptyText());
}

void TimeButton::datePickerChange() {
    // Every wheel change is stored at once, so dismissing the picker keeps the last value.
    setTime(datePicker_->date());
}

void TimeButton::confirmButtonClick() {
    textFiled_->endEditing(true);
}
