/*
 * Draws a picker of wheels, one per calendar unit of the mode, over a single date_. Row k of a
 * wheel stands for date_ stepped by k of its unit, so row 0 is the current value, and rangeOf
 * bounds the rows by the minimum and maximum dates. A touch presses and drags one wheel; after a
 * release or a desktop scroll, a 60 Hz timer advances the gliding wheels. A wheel that comes to
 * rest on row r moves the date by r units, returns to row 0 and sends valueChanged if the clamped
 * date changed. Every change of date, mode or limits measures the wheel ranges again.
 */
#include "platform/ui/UIDatePicker.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double frameInterval = 1.0 / 60;
// How far a wheel looks for the ends of its range: ten thousand years of
// any unit, far beyond what a hand turns.
constexpr qint64 yearsSearched = 10000;
}  // namespace

std::shared_ptr<UIDatePicker> UIDatePicker::create(const CGRect& frame) {
    CGRect f = frame;
    // Only a missing height is filled in; the width is kept.
    if (f.size.height <= 0) f.size.height = defaultHeight;
    return std::shared_ptr<UIDatePicker>(new UIDatePicker(f));
}

// Starts at the wall-clock time, with no limits.
UIDatePicker::UIDatePicker(const CGRect& frame) : UIControl(frame), date_(Clock::wallNow()) {
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    // Built after date_ is set, because each wheel's range is measured from it.
    rebuildWheels();
}

UIDatePicker::~UIDatePicker() {
    if (timer_) timer_->invalidate();
}

void UIDatePicker::setDatePickerMode(UIDatePickerMode mode) {
    mode_ = mode;
    rebuildWheels();
    setNeedsDisplay();
}

QDateTime UIDatePicker::clamped(const QDateTime& date) const {
    QDateTime d = date;
    // An invalid limit means there is no limit on that side.
    if (minimum_.isValid() && d < minimum_) d = minimum_;
    if (maximum_.isValid() && d > maximum_) d = maximum_;
    return d;
}

bool UIDatePicker::within(const QDateTime& date) const {
    return date.isValid() && !(minimum_.isValid() && date < minimum_) &&
           !(maximum_.isValid() && date > maximum_);
}

void UIDatePicker::setDate(const QDateTime& date, bool) {
    // Set from code: invalid dates are ignored, others are clamped, and no valueChanged is sent.
    if (!date.isValid()) return;
    date_ = clamped(date);
    // Any turn under way is dropped so that it cannot move the new date later.
    stopWheels();
    setNeedsDisplay();
}

void UIDatePicker::setMinimumDate(const QDateTime& date) {
    minimum_ = date;
    // A new limit pulls the date inside silently, without sending valueChanged.
    date_ = clamped(date_);
    wheelsFollowDate();
    setNeedsDisplay();
}

void UIDatePicker::setMaximumDate(const QDateTime& date) {
    maximum_ = date;
    date_ = clamped(date_);
    wheelsFollowDate();
    setNeedsDisplay();
}

bool UIDatePicker::userSetDate(const QDateTime& date) {
    if (!date.isValid()) return false;
    // Kept alive because moveDate sends actions that may drop the picker.
    auto self = sharedView();
    stopWheels();
    moveDate(date);
    return true;
}

bool UIDatePicker::moveDate(const QDateTime& date) {
    const QDateTime next = clamped(date);
    // If the clamped date equals the current one, the picker only redraws: a wheel resting past
    // the maximum while the date already sits there sends nothing.
    if (next == date_) {
        setNeedsDisplay();
        return false;
    }
    date_ = next;
    // Ranges are measured from date_, so they follow every move.
    wheelsFollowDate();
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEvent::valueChanged);
    return true;
}

std::vector<UIDatePicker::Unit> UIDatePicker::columns() const {
    switch (mode_) {
        case UIDatePickerMode::date:
            return {Unit::year, Unit::month, Unit::day};
        case UIDatePickerMode::time:
            return {Unit::hour, Unit::minute};
        case UIDatePickerMode::dateAndTime:
            break;
    }
    // dateAndTime shows month, day, hour and minute, without a year.
    return {Unit::month, Unit::day, Unit::hour, Unit::minute};
}

int UIDatePicker::columnAt(CGFloat x) const {
    const int n = int(wheels_.size());
    if (n == 0) return -1;
    const CGFloat w = bounds().size.width / n;
    // Columns are equal slices: 320 wide with 4 columns gives 80 each, so x 250 is column 3; x
    // beyond either edge clamps to the end columns.
    return w > 0 ? std::clamp(int(std::floor(x / w)), 0, n - 1) : 0;
}

QDateTime UIDatePicker::stepped(const QDateTime& date, Unit unit, qint64 by) {
    // Steps are taken on the local calendar and returned in UTC; Qt's addMonths keeps the day
    // within the month, so 31 January plus one month gives the last day of February.
    const QDateTime local = date.toLocalTime();
    QDateTime out;
    switch (unit) {
        case Unit::year:
            out = local.addYears(int(by));
            break;
        case Unit::month:
            out = local.addMonths(int(by));
            break;
        case Unit::day:
            out = local.addDays(by);
            break;
        case Unit::hour:
            out = local.addSecs(3600LL * by);
            break;
        case Unit::minute:
            out = local.addSecs(60LL * by);
            break;
    }
    return out.toUTC();
}

QString UIDatePicker::label(const QDateTime& local, Unit unit) {
    switch (unit) {
        case Unit::year:
            return QStringLiteral("%1年").arg(local.date().year());
        case Unit::month:
            return QStringLiteral("%1月").arg(local.date().month());
        case Unit::day:
            return QStringLiteral("%1日").arg(local.date().day());
        case Unit::hour:
            // Hours and minutes are two digits, so 7 becomes 07.
            return QStringLiteral("%1").arg(local.time().hour(), 2, 10, QLatin1Char('0'));
        case Unit::minute:
            return QStringLiteral("%1").arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    }
    return {};
}

std::pair<qint64, qint64> UIDatePicker::rangeOf(Unit unit) const {
    // A date outside the limits gets no rows besides 0.
    if (!within(date_)) return {0, 0};
    qint64 perYear = 1;
    switch (unit) {
        case Unit::year:
            break;
        case Unit::month:
            perYear = 12;
            break;
        case Unit::day:
            // Counting 366 days a year keeps the reach at ten thousand years or more.
            perYear = 366;
            break;
        case Unit::hour:
            perYear = 366 * 24;
            break;
        case Unit::minute:
            perYear = 366 * 24 * 60;
            break;
    }
    const qint64 reach = yearsSearched * perYear;
    // Stepping is monotonic, so the rows within the limits are one run
    // around 0: search each side for its last row inside.
    auto end = [&](qint64 sign) {
        qint64 inside = 0, outside = reach + 1;
        // When even the farthest row is inside, that side counts as open up to the reach.
        if (within(stepped(date_, unit, sign * reach))) return sign * reach;
        // inside always holds a row within the limits and outside a row beyond them; with a
        // maximum three months past the date, the month search ends at 3.
        while (outside - inside > 1) {
            const qint64 mid = inside + (outside - inside) / 2;
            (within(stepped(date_, unit, sign * mid)) ? inside : outside) = mid;
        }
        return sign * inside;
    };
    return {end(-1), end(1)};
}

void UIDatePicker::rebuildWheels() {
    stopTicking();
    heldColumn_ = -1;
    // Every column gets a fresh wheel at row 0, and no column stays held.
    wheels_.assign(columns().size(), PickerWheel(rowHeight));
    wheelsFollowDate();
}

void UIDatePicker::wheelsFollowDate() {
    const auto units = columns();
    for (std::size_t c = 0; c < wheels_.size() && c < units.size(); ++c) {
        const auto [first, last] = rangeOf(units[c]);
        wheels_[c].setRange(first, last);
    }
}

void UIDatePicker::stopWheels() {
    for (auto& wheel : wheels_) wheel.setRow(0);
    heldColumn_ = -1;
    stopTicking();
    wheelsFollowDate();
}

double UIDatePicker::wheelPosition(int column) const {
    return column >= 0 && column < int(wheels_.size()) ? wheels_[column].position() : 0;
}

bool UIDatePicker::isTurning() const {
    return std::any_of(wheels_.begin(), wheels_.end(),
                       [](const PickerWheel& w) { return w.isHeld() || w.isGliding(); });
}

// ---- Turning

bool UIDatePicker::anyGliding() const {
    return std::any_of(wheels_.begin(), wheels_.end(), [](const PickerWheel& w) { return w.isGliding(); });
}

void UIDatePicker::stopTicking() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void UIDatePicker::keepTicking() {
    setNeedsDisplay();
    // One timer serves all wheels, and none is started while nothing glides.
    if (!anyGliding() || (timer_ && timer_->isValid())) return;
    // The timer holds the picker weakly and stops itself once the picker is gone.
    std::weak_ptr<UIView> weak = weak_from_this().expired() ? std::weak_ptr<UIView>() : sharedView();
    timer_ = Timer::scheduled(frameInterval,
                              [this, weak](Timer& timer) {
                                  auto self = weak.lock();
                                  if (!self) return timer.invalidate();
                                  tick();
                              },
                              {.repeats = true, .mode = RunLoopMode::Common});
}

void UIDatePicker::tick() {
    const double now = Clock::now();
    // An action run by a wheel at rest may set the date or the mode; the
    // wheels are then new, and the loop goes on over what there is.
    for (int c = 0; c < int(wheels_.size()); ++c)
        if (wheels_[c].advance(now)) wheelRested(c, wheels_[c].restingRow());
    // The timer stops once every wheel is at rest.
    if (!anyGliding()) stopTicking();
    setNeedsDisplay();
}

void UIDatePicker::wheelRested(int column, qint64 rows) {
    const auto units = columns();
    if (column < 0 || column >= int(units.size())) return;
    // The wheel returns to row 0 before the date steps: resting on row 3 of the minute column
    // moves the date 3 minutes on, and the new date then sits at the centre.
    wheels_[column].setRow(0);
    if (rows == 0) return;
    // Kept alive through the valueChanged actions.
    auto self = sharedView();
    moveDate(stepped(date_, units[column], rows));
}

bool UIDatePicker::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
    const int c = columnAt(touch.locationInView(this).x);
    // With no wheels the touch is refused, so no touch-down is sent.
    if (c < 0) return false;
    heldColumn_ = c;
    wheels_[c].press(touch.locationInView(this).y, Clock::now());
    setNeedsDisplay();
    return true;
}

bool UIDatePicker::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
    // Returning false makes the base control stop tracking.
    if (heldColumn_ < 0 || heldColumn_ >= int(wheels_.size())) return false;
    wheels_[heldColumn_].drag(touch.locationInView(this).y, Clock::now());
    setNeedsDisplay();
    return true;
}

void UIDatePicker::endTrackingWithTouch(UITouch& touch, UIEvent*) {
    const int c = heldColumn_;
    heldColumn_ = -1;
    if (c < 0 || c >= int(wheels_.size())) return;
    PickerWheel& wheel = wheels_[c];
    const double now = Clock::now();
    // A wheel that is no longer held is left as it is.
    if (!wheel.isHeld()) return;
    // A tap is a press without a drag, on a wheel at rest, lifted within the tracking area.
    if (!wheel.wasDragged() && wheel.pressedAtRest() && isTouchInside()) {
        // A tap on a row above or below the centre turns the wheel there.
        const CGFloat midTop = (bounds().size.height - rowHeight) / 2;
        // With the band's top at 90 and rows 36 tall, a tap at y 150 gives 1.67, so offset 1 turns
        // the row below into the centre.
        const double at = (touch.locationInView(this).y - midTop) / rowHeight;
        const qint64 offset = qint64(std::floor(at));
        // The centre row, and rows more than two away, fall through to a plain release.
        if (offset != 0 && std::abs(offset) <= 2) {
            wheel.turnTo(wheel.restingRow() + offset, now);
            keepTicking();
            return;
        }
    }
    // keepTicking runs the timer if the release left the wheel gliding.
    wheel.release(now);
    keepTicking();
}

void UIDatePicker::cancelTrackingWithEvent(UIEvent*) {
    const int c = heldColumn_;
    heldColumn_ = -1;
    if (c < 0 || c >= int(wheels_.size())) return;
    wheels_[c].cancel(Clock::now());
    keepTicking();
}

bool UIDatePicker::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    // Pan recognisers of other views are held back so a scrolling container does not take a
    // wheel's drag; the base rule then checks taps.
    if (recognizer.view() != this && dynamic_cast<UIPanGestureRecognizer*>(&recognizer)) return false;
    return UIControl::gestureRecognizerShouldBegin(recognizer);
}

// ---- Desktop wheel

bool UIDatePicker::wheelHasRoom(CGPoint point, CGPoint delta) const {
    const int c = columnAt(point.x);
    // Asks whether the column under the pointer can take this scroll; wheelMovesAlong below asks
    // only whether a scroll there moves a wheel at all.
    return isEnabled() && c >= 0 && delta.y != 0 && wheels_[c].hasRoomFor(delta.y);
}

bool UIDatePicker::wheelMovesAlong(CGPoint point, CGPoint delta) const {
    return isEnabled() && columnAt(point.x) >= 0 && delta.y != 0;
}

void UIDatePicker::takeWheel(CGPoint point, CGPoint delta) {
    const int c = columnAt(point.x);
    if (!isEnabled() || c < 0 || delta.y == 0) return;
    // The scroll turns the wheel directly, and keepTicking drives any glide that follows.
    wheels_[c].wheel(delta.y, Clock::now());
    keepTicking();
}

// ---- Drawing

void UIDatePicker::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const auto cols = columns();
    // At least one column is assumed, so a picker with no columns does not divide by zero.
    const CGFloat w = b.size.width / std::max<std::size_t>(1, cols.size());
    // Top of the centre band, which holds the row at rest.
    const CGFloat midTop = (b.size.height - rowHeight) / 2;
    const QRectF band(0, midTop, b.size.width, rowHeight);
    // Rows reach above and below the centre as far as the picker is tall.
    const int reach = int(std::ceil(midTop / rowHeight)) + 1;
    auto drawRows = [&](bool inBand) {
        for (std::size_t c = 0; c < cols.size() && c < wheels_.size(); ++c) {
            const PickerWheel& wheel = wheels_[c];
            const double at = wheel.position();
            for (qint64 k = qint64(std::floor(at)) - reach; k <= qint64(std::ceil(at)) + reach; ++k) {
                // Row k sits in the band when the wheel's position equals k; at 0.5, row 0 is half
                // a row above it.
                const CGFloat top = midTop + CGFloat(k - at) * rowHeight;
                if (top + rowHeight <= 0 || top >= b.size.height) continue;
                // The band pass draws only the rows that touch the band.
                if (inBand && (top + rowHeight <= band.top() || top >= band.bottom())) continue;
                const QDateTime value = stepped(date_, cols[c], k);
                if (!value.isValid()) continue;
                // Rows past the limits are drawn faint.
                const bool outside = k < wheel.firstRow() || k > wheel.lastRow();
                NSTextAttributes attrs;
                attrs.font = UIFont::systemFontOfSize(inBand ? 21 : 18);
                attrs.foregroundColor = outside  ? UIColor::colorWithWhite(0, 0.12)
                                        : inBand ? UIColor::blackColor()
                                                 : UIColor::colorWithWhite(0, 0.35);
                TextLayout::Params params;
                params.size = CGSize(w, 0);
                params.numberOfLines = 1;
                params.alignment = NSTextAlignment::center;
                TextLayout layout(NSAttributedString(label(value.toLocalTime(), cols[c]), attrs), params);
                layout.draw(painter, CGPoint(c * w, top + (rowHeight - layout.usedSize().height) / 2));
            }
        }
    };
    // What turns through the band between the lines is drawn large and dark,
    // the rest small and grey, so a row passing the centre changes as it goes.
    painter.save();
    QPainterPath around;
    around.addRect(QRectF(0, 0, b.size.width, b.size.height));
    QPainterPath inside;
    inside.addRect(band);
    // The first pass draws everything except the band.
    painter.setClipPath(around.subtracted(inside), Qt::IntersectClip);
    drawRows(false);
    painter.restore();
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    drawRows(true);
    painter.restore();
    // Hairlines mark the top and bottom of the band.
    painter.fillRect(QRectF(0, midTop, b.size.width, 0.5), QColor(200, 199, 204));
    painter.fillRect(QRectF(0, midTop + rowHeight, b.size.width, 0.5), QColor(200, 199, 204));
}
