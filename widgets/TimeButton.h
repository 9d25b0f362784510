#pragma once

#include "platform/ui/UIControl.h"

#include <QtCore/QDateTime>

#include <memory>
#include <optional>

class QLocale;
class UIButton;
class UIDatePicker;
class UILabel;
class UITextField;

// A titled date field: the date shows on the right and a date picker with a
// "完成" bar opens as its keyboard. There is no cancel.
class TimeButton : public UIControl {
public:
    // What initWithFrame: and initWithCoder: built: views are only made in code.
    static std::shared_ptr<TimeButton> create(const CGRect& frame = CGRect());

    // The names keep the spellings callers use.
    UILabel* tiltleLabel() const { return tiltleLabel_.get(); }
    UITextField* textFiled() const { return textFiled_.get(); }
    UIView* containerView() const { return containerView_.get(); }
    UIDatePicker* datePicker() const { return datePicker_.get(); }
    UIButton* doneButton() const { return doneButton_.get(); }
    // Declared for callers; never made.
    UILabel* rightLabel() const { return rightLabel_.get(); }

    const std::optional<QDateTime>& time() const { return time_; }
    // Shows the date, or "_ _" when absent; the picker stays where it is.
    void setTime(const std::optional<QDateTime>& time);

    // A fresh "yyyy-MM-dd" format on every call.
    static QString dateFormatter();
    static QString emptyText() { return QStringLiteral("_ _"); }

protected:
    explicit TimeButton(const CGRect& frame);

private:
    void build();
    void datePickerChange();
    void confirmButtonClick();

    std::shared_ptr<UILabel> tiltleLabel_;
    std::shared_ptr<UITextField> textFiled_;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIDatePicker> datePicker_;
    std::shared_ptr<UIButton> doneButton_;
    std::shared_ptr<UILabel> rightLabel_;
    std::optional<QDateTime> time_;
    bool built_ = false;
};
