#include "platform/ui/UIDatePicker.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UITouch.h"

#include <QtGui/QPainter>

#include <cmath>

std::shared_ptr<UIDatePicker> UIDatePicker::create(const CGRect& frame) {
    CGRect f = frame;
    if (f.size.height <= 0) f.size.height = defaultHeight;
    return std::shared_ptr<UIDatePicker>(new UIDatePicker(f));
}

UIDatePicker::UIDatePicker(const CGRect& frame) : UIControl(frame), date_(Clock::wallNow()) {
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
}

void UIDatePicker::setDatePickerMode(UIDatePickerMode mode) {
    mode_ = mode;
    setNeedsDisplay();
}

QDateTime UIDatePicker::clamped(const QDateTime& date) const {
    QDateTime d = date;
    if (minimum_.isValid() && d < minimum_) d = minimum_;
    if (maximum_.isValid() && d > maximum_) d = maximum_;
    return d;
}

void UIDatePicker::setDate(const QDateTime& date, bool) {
    if (!date.isValid()) return;
    date_ = clamped(date);
    setNeedsDisplay();
}

void UIDatePicker::setMinimumDate(const QDateTime& date) {
    minimum_ = date;
    date_ = clamped(date_);
    setNeedsDisplay();
}

void UIDatePicker::setMaximumDate(const QDateTime& date) {
    maximum_ = date;
    date_ = clamped(date_);
    setNeedsDisplay();
}

bool UIDatePicker::userSetDate(const QDateTime& date) {
    if (!date.isValid()) return false;
    auto self = sharedView();
    const QDateTime next = clamped(date);
    if (next == date_) return true;
    date_ = next;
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
    return {Unit::month, Unit::day, Unit::hour, Unit::minute};
}

QDateTime UIDatePicker::stepped(const QDateTime& date, Unit unit, int by) {
    const QDateTime local = date.toLocalTime();
    QDateTime out;
    switch (unit) {
        case Unit::year:
            out = local.addYears(by);
            break;
        case Unit::month:
            out = local.addMonths(by);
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
            return QStringLiteral("%1").arg(local.time().hour(), 2, 10, QLatin1Char('0'));
        case Unit::minute:
            return QStringLiteral("%1").arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    }
    return {};
}

void UIDatePicker::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const auto cols = columns();
    const CGFloat w = b.size.width / cols.size();
    const CGFloat midTop = (b.size.height - rowHeight) / 2;
    for (std::size_t c = 0; c < cols.size(); ++c) {
        for (int offset = -2; offset <= 2; ++offset) {
            const QDateTime value = stepped(date_, cols[c], offset);
            const bool outside =
                (minimum_.isValid() && value < minimum_) || (maximum_.isValid() && value > maximum_);
            NSTextAttributes attrs;
            attrs.font = UIFont::systemFontOfSize(offset == 0 ? 21 : 18);
            attrs.foregroundColor =
                offset == 0 ? UIColor::blackColor() : UIColor::colorWithWhite(0, outside ? 0.12 : 0.35);
            TextLayout::Params params;
            params.size = CGSize(w, 0);
            params.numberOfLines = 1;
            params.alignment = NSTextAlignment::center;
            TextLayout layout(NSAttributedString(label(value.toLocalTime(), cols[c]), attrs), params);
            const CGFloat top = midTop + offset * rowHeight;
            layout.draw(painter, CGPoint(c * w, top + (rowHeight - layout.usedSize().height) / 2));
        }
    }
    painter.fillRect(QRectF(0, midTop, b.size.width, 0.5), QColor(200, 199, 204));
    painter.fillRect(QRectF(0, midTop + rowHeight, b.size.width, 0.5), QColor(200, 199, 204));
}

void UIDatePicker::endTrackingWithTouch(UITouch& touch, UIEvent*) {
    if (!isTouchInside()) return;
    const CGPoint p = touch.locationInView(this);
    const auto cols = columns();
    const CGRect b = bounds();
    const int c = std::clamp(int(p.x / (b.size.width / cols.size())), 0, int(cols.size()) - 1);
    const int offset = int(std::floor((p.y - (b.size.height - rowHeight) / 2) / rowHeight));
    if (offset == 0 || std::abs(offset) > 2) return;
    userSetDate(stepped(date_, cols[c], offset));
}
