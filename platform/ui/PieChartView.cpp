/*
 * Draws a ring or pie of sectors whose shares come from the element values, and animates an
 * inserted element growing in. An animated insert stores the shares drawn just before it in
 * fromShares_ and starts a repeating timer that redraws about sixty times a second. shownShares()
 * blends fromShares_ towards the current shares by the elapsed fraction run through the default
 * timing curve. When the duration has passed, the timer clears itself and fromShares_. Removing an
 * element or a non-animated insert keeps fromShares_ aligned index by index, and setting a value
 * drops the transition.
 */
#include "platform/ui/PieChartView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CAMediaTiming.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

// The constructor is protected, so views come only from here, owned by a shared_ptr;
// startTransition needs that ownership for weak_from_this to refer to anything.
std::shared_ptr<PieChartView> PieChartView::create(const CGRect& frame) {
    return std::shared_ptr<PieChartView>(new PieChartView(frame));
}

PieChartView::PieChartView(const CGRect& frame) : UIView(frame) {
    setOpaque(false);
}

PieChartView::~PieChartView() {
    // The timer's callback captures `this`, so it is stopped before the view goes away.
    if (transitionTimer_) transitionTimer_->invalidate();
}

void PieChartView::setOuterRadius(CGFloat r) {
    outerRadius_ = std::max(0.0, r);
    setNeedsDisplay();
}

void PieChartView::setInnerRadius(CGFloat r) {
    innerRadius_ = std::max(0.0, r);
    setNeedsDisplay();
}

void PieChartView::setStartAngle(CGFloat degrees) {
    startAngle_ = degrees;
    setNeedsDisplay();
}

void PieChartView::setEndAngle(CGFloat degrees) {
    endAngle_ = degrees;
    setNeedsDisplay();
}

PieChartView::Element PieChartView::elementAt(int index) const {
    if (index < 0 || index >= elementCount()) return {};
    return elements_[std::size_t(index)];
}

void PieChartView::insertElement(const Element& element, int index, bool animated) {
    // Taken before the insert, so an insert during a running transition starts from what is on
    // screen at that moment.
    const auto before = shownShares();
    index = std::clamp(index, 0, elementCount());
    elements_.insert(elements_.begin() + index, element);
    if (animated && animationDuration_ > 0) {
        // The new sector grows from nothing at its place.
        auto from = before;
        from.insert(from.begin() + index, 0.0);
        startTransition(std::move(from));
    } else if (!fromShares_.empty()) {
        fromShares_.insert(fromShares_.begin() + index, 0.0);
    }
    setNeedsDisplay();
}

void PieChartView::removeElement(int index) {
    if (index < 0 || index >= elementCount()) return;
    elements_.erase(elements_.begin() + index);
    // The removed share drops out of the transition at once, keeping the other indexes aligned.
    if (!fromShares_.empty()) fromShares_.erase(fromShares_.begin() + index);
    setNeedsDisplay();
}

void PieChartView::setElementValue(int index, CGFloat value) {
    if (index < 0 || index >= elementCount()) return;
    elements_[std::size_t(index)].value = value;
    // At once: a running transition is dropped.
    if (transitionTimer_) transitionTimer_->invalidate();
    // Dropping the timer and fromShares_ makes shownShares return the plain shares from the next
    // draw on.
    transitionTimer_.reset();
    fromShares_.clear();
    setNeedsDisplay();
}

std::vector<double> PieChartView::shares() const {
    std::vector<double> out;
    double sum = 0;
    // Negative values count as 0 in both the sum and the shares: values 3, -2 and 1 give a sum of
    // 4 and shares 0.75, 0 and 0.25.
    for (const auto& e : elements_) sum += std::max(0.0, double(e.value));
    for (const auto& e : elements_) out.push_back(sum > 0 ? std::max(0.0, double(e.value)) / sum : 0);
    return out;
}

std::vector<double> PieChartView::shownShares() const {
    auto target = shares();
    // No running timer, or from-shares that no longer match the elements, means there is nothing
    // to blend.
    if (fromShares_.size() != target.size() || !transitionTimer_) return target;
    const double p = media_timing::apply(CAMediaTimingFunction::defaultTiming,
                                         (Clock::now() - transitionStart_) / animationDuration_);
    // Two elements of value 1 shown as 0.5 and 0.5, with a value 2 inserted at index 1, start from
    // 0.5, 0 and 0.5 and head to 0.25, 0.5 and 0.25; halfway along the curve they draw as 0.375,
    // 0.25 and 0.375.
    for (std::size_t i = 0; i < target.size(); ++i)
        target[i] = fromShares_[i] + (target[i] - fromShares_[i]) * p;
    return target;
}

void PieChartView::startTransition(std::vector<double> from) {
    fromShares_ = std::move(from);
    transitionStart_ = Clock::now();
    if (transitionTimer_) transitionTimer_->invalidate();
    transitionTimer_ =
        Timer::scheduled(1.0 / 60,
                         [this](Timer& timer) {
                             setNeedsDisplay();
                             // The small tolerance lets the last tick end the transition even when
                             // rounding leaves the elapsed time just short of the duration.
                             if (Clock::now() - transitionStart_ >= animationDuration_ - 1e-9) {
                                 timer.invalidate();
                                 transitionTimer_.reset();
                                 fromShares_.clear();
                             }
                         },
                         {.repeats = true, .mode = RunLoopMode::Common, .owner = weak_from_this()});
}

void PieChartView::drawRect(QPainter& painter) {
    const auto parts = shownShares();
    double total = 0;
    for (double s : parts) total += s;
    // Shares add up to 1, or to 0 when the values sum to 0, and blends between those stay positive
    // while any share is shown.
    if (total <= 0) return;
    const CGRect b = bounds();
    const QPointF c(b.midX(), b.midY());
    const QRectF outer(c.x() - outerRadius_, c.y() - outerRadius_, 2 * outerRadius_, 2 * outerRadius_);
    const QRectF inner(c.x() - innerRadius_, c.y() - innerRadius_, 2 * innerRadius_, 2 * innerRadius_);
    // With the end angle below the start angle the span is negative, and the sweeps run clockwise.
    const double span = endAngle_ - startAngle_;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    double at = startAngle_;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double sweep = span * parts[i];
        // A zero sweep or a nil colour skips the fill, but `at` still advances, so later sectors
        // keep their places.
        if (sweep != 0 && !elements_[i].color.isNil()) {
            // Qt's angles already run counter-clockwise from 3 o'clock.
            QPainterPath path;
            if (innerRadius_ > 0) {
                // For a ring, the path starts on the outer arc without a line from the centre,
                // then returns along the inner arc with the opposite sweep, giving a closed band.
                path.arcMoveTo(outer, at);
                path.arcTo(outer, at, sweep);
                path.arcTo(inner, at + sweep, -sweep);
                path.closeSubpath();
            } else {
                // With no inner radius the sector is a wedge from the centre.
                path.moveTo(c);
                path.arcTo(outer, at, sweep);
                path.closeSubpath();
            }
            painter.fillPath(path, elements_[i].color.toQColor());
        }
        at += sweep;
    }
}
