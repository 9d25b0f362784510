#pragma once
#include "platform/ui/PickerWheel.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/WheelTarget.h"

#include <QtCore/QDateTime>

#include <memory>
#include <utility>
#include <vector>

class Timer;

enum class UIDatePickerMode { time, date, dateAndTime };

// Wheels for a date, drawn flat like the picker: year, month and day in date
// mode; hour and minute in time mode; both in date-and-time mode (local
// time). Each wheel steps its own unit of the date, carrying into the
// larger ones (the day after the 31st is the 1st of the next month).
//
// A wheel turns as a phone's: it follows the finger while held (dragging
// down brings the earlier values to the centre), glides on from a quick
// release, comes to rest on a row, and takes the desktop wheel (a notch a
// row). A tap on a row above or below turns it there. Only when a wheel
// comes to rest does the date move (within the minimum and maximum) and
// value-changed go out. setDate from code sends nothing and stops any
// turning. Often the input view of a field.
class UIDatePicker : public UIControl, public WheelTarget {
public:
    static std::shared_ptr<UIDatePicker> create(const CGRect& frame = CGRect());
    ~UIDatePicker() override;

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

    // The wheels from left to right, and where one stands: the row at its
    // centre counted from the date's own value (0 at rest), fractional
    // while it turns; 0 for a column that does not exist.
    int numberOfWheels() const { return int(wheels_.size()); }
    double wheelPosition(int column) const;
    // A wheel held by a finger or still gliding.
    bool isTurning() const;

    static constexpr CGFloat rowHeight = 36;
    static constexpr CGFloat defaultHeight = 216;

    void drawRect(QPainter& painter) override;
    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void cancelTrackingWithEvent(UIEvent* event) override;
    // The wheels keep their finger: an enclosing pan does not take it.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

    bool wheelHasRoom(CGPoint point, CGPoint delta) const override;
    bool wheelMovesAlong(CGPoint point, CGPoint delta) const override;
    void takeWheel(CGPoint point, CGPoint delta) override;

protected:
    explicit UIDatePicker(const CGRect& frame);

private:
    enum class Unit { year, month, day, hour, minute };
    std::vector<Unit> columns() const;
    int columnAt(CGFloat x) const;
    QDateTime clamped(const QDateTime& date) const;
    bool within(const QDateTime& date) const;
    static QDateTime stepped(const QDateTime& date, Unit unit, qint64 by);
    static QString label(const QDateTime& local, Unit unit);
    // The steps of a unit from the date that stay within the limits.
    std::pair<qint64, qint64> rangeOf(Unit unit) const;
    // After the date changed: every wheel's rows count from it again.
    void wheelsFollowDate();
    void rebuildWheels();
    void stopWheels();
    bool anyGliding() const;
    // Draws, and ticks every frame while a wheel glides.
    void keepTicking();
    void stopTicking();
    void tick();
    // A wheel came to rest `rows` from the date: the date moves that way.
    void wheelRested(int column, qint64 rows);
    bool moveDate(const QDateTime& date);

    UIDatePickerMode mode_ = UIDatePickerMode::dateAndTime;
    QDateTime date_;
    QDateTime minimum_;
    QDateTime maximum_;
    std::vector<PickerWheel> wheels_;
    int heldColumn_ = -1;
    std::shared_ptr<Timer> timer_;
};
