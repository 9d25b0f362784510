/*
 * Animates a label from one number to another. countFrom records the start and end values, the
 * start time and the duration, shows the start value and schedules a repeating 60 Hz timer. Each
 * tick shows currentValue, which eases the elapsed fraction through progressFor, until the
 * duration has passed. finish then shows the exact end value and runs the completion. Starting a
 * new count cancels the one that is running.
 */
#include "platform/ui/UICountingLabel.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Timer.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {
// The conversion of a format with one number and nothing else that reads an
// argument ('d', 'i' or 'f'), or 0.
char numberConversion(const QString& f) {
    // Matches only formats with a single argument-reading conversion: "%d%%" passes, while "%d %d"
    // and "%s" fail.
    static const QRegularExpression re(
        QStringLiteral("^(?:[^%]|%%)*%[-+ 0#]*\\d*(?:\\.\\d*)?(?:l|ll)?([dif])(?:[^%]|%%)*$"));
    const auto m = re.match(f);
    return m.hasMatch() ? char(m.captured(1).at(0).unicode()) : 0;
}

double progressFor(UILabelCountingMethod m, double p) {
    constexpr double rate = 3;
    switch (m) {
        case UILabelCountingMethod::linear:
            return p;
        case UILabelCountingMethod::easeIn:
            return std::pow(p, rate);
        case UILabelCountingMethod::easeOut:
            return 1 - std::pow(1 - p, rate);
        case UILabelCountingMethod::easeInOut:
            // At p 0.25 this gives 0.0625 and at 0.75 it gives 0.9375; both halves give 0.5 at the
            // midpoint.
            return p < 0.5 ? std::pow(2 * p, rate) / 2 : 1 - std::pow(2 * (1 - p), rate) / 2;
    }
    return p;
}
}  // namespace

std::shared_ptr<UICountingLabel> UICountingLabel::create(const CGRect& frame) {
    std::shared_ptr<UICountingLabel> label(new UICountingLabel(frame));
    label->setText(QStringLiteral("0"));
    return label;
}

UICountingLabel::UICountingLabel(const CGRect& frame) : UILabel(frame) {}

UICountingLabel::~UICountingLabel() {
    // The timer callback captures a raw this, so the timer is stopped here.
    if (timer_) timer_->invalidate();
}

void UICountingLabel::setFormat(const QString& format) {
    // Only a format with one number is taken; anything else would read
    // arguments that are not there.
    if (numberConversion(format)) format_ = format;
}

void UICountingLabel::setCompletionBlock(std::weak_ptr<const void> owner, std::function<void()> block) {
    completionOwner_ = std::move(owner);
    completion_ = std::move(block);
}

void UICountingLabel::countFrom(double start, double end, double duration) {
    if (timer_) timer_->invalidate();
    timer_.reset();
    // NaN or infinite ends become 0.
    start_ = std::isfinite(start) ? start : 0;
    end_ = std::isfinite(end) ? end : 0;
    began_ = Clock::now();
    duration_ = std::max(0.0, duration);
    // With a zero or negative duration the end value is shown and the completion runs at once,
    // with no timer.
    if (duration_ == 0) {
        show(end_);
        return finish();
    }
    show(start_);
    timer_ = Timer::scheduled(1.0 / 60,
                              [this](Timer&) {
                                  // Elapsed time within a billionth of a second of the duration
                                  // counts as done.
                                  if (Clock::now() - began_ >= duration_ - 1e-9) return finish();
                                  show(currentValue());
                              },
                              {.repeats = true, .mode = RunLoopMode::Common, .owner = weak_from_this()});
}

void UICountingLabel::countFromCurrentValueTo(double end, double duration) {
    countFrom(currentValue(), end, duration);
}

void UICountingLabel::countFromZeroTo(const QString& number, double duration) {
    countFrom(0, Strings::doubleValue(number), duration);
}

double UICountingLabel::currentValue() const {
    // Once a count has finished the value is end_, so countFromCurrentValueTo starts from the last
    // end.
    if (!isCounting()) return end_;
    // Counting 0 to 100 over 2 s with easeOut: at 1 s p is 0.5 and the value is 87.5.
    const double p = std::clamp((Clock::now() - began_) / duration_, 0.0, 1.0);
    return start_ + (end_ - start_) * progressFor(method_, p);
}

bool UICountingLabel::isCounting() const {
    return timer_ && timer_->isValid();
}

void UICountingLabel::show(double value) {
    if (formatBlock_) {
        setText(formatBlock_(value));
        return;
    }
    // Any conversion but 'f' counts in whole numbers, so 2.5 is rounded to 3.
    const bool integral = numberConversion(format_) != 'f';
    if (integral) {
        setText(Strings::format(format_, qlonglong(std::llround(value))));
    } else {
        setText(Strings::format(format_, value));
    }
}

void UICountingLabel::finish() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    show(end_);
    // Keeps the label alive in case the completion drops it.
    auto keep = weak_from_this().lock();
    if (completion_ && !completionOwner_.expired()) {
        auto owner = completionOwner_.lock();
        // Copied so the block may replace the completion while it runs.
        auto fn = completion_;
        fn();
    }
}
