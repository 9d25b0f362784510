#pragma once
#include "platform/ui/UIControl.h"

#include <QtCore/QDateTime>

enum class UIDatePickerMode { time, date, dateAndTime };

// Wheels for a date, drawn flat like the picker: year, month and day in date
// mode; hour and minute in time mode; both in date-and-time mode (local
// time). A user's change (a tap on a row above or below, or the driver)
// moves the date within the minimum and maximum and sends value-changed;
// setDate from code sends nothing. Often the input view of a field.
class UIDatePicker : public UIControl {
public:
    static std::shared_ptr<UIDatePicker> create(const CGRect& frame = CGRect());

    UIDatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(UIDatePickerMode mode);
    QDateTime date() const { return date_; }
    void setDate(const QDateTime& date, bool animated = false);  // clamped to the limits
    // Null: no limit.
    QDateTime minimumDate() const { return minimum_; }
    void setMinimumDate(const QDateTime& date);
    QDateTime maximumDate() const { return maximum_; }
    void setMaximumDate(const QDateTime& date);

    // The user's choice: clamped, then value-changed when the date moved.
    // False for an invalid date.
    bool userSetDate(const QDateTime& date);

    static constexpr CGFloat rowHeight = 36;
    static constexpr CGFloat defaultHeight = 216;

    void drawRect(QPainter& painter) override;
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;

protected:
    explicit UIDatePicker(const CGRect& frame);

private:
    enum class Unit { year, month, day, hour, minute };
    std::vector<Unit> columns() const;
    QDateTime clamped(const QDateTime& date) const;
    static QDateTime stepped(const QDateTime& date, Unit unit, int by);
    static QString label(const QDateTime& local, Unit unit);

    UIDatePickerMode mode_ = UIDatePickerMode::dateAndTime;
    QDateTime date_;
    QDateTime minimum_;
    QDateTime maximum_;
};
