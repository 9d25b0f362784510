#pragma once
#include "platform/ui/UILabel.h"

#include <functional>

class Timer;

enum class UILabelCountingMethod { linear, easeIn, easeOut, easeInOut };

// A label that counts from one number to another over a duration, showing
// each frame's value through a format ("%d", "%.f", ...) or a format callback.
// Starts out showing "0".
class UICountingLabel : public UILabel {
public:
    static std::shared_ptr<UICountingLabel> create(const CGRect& frame = CGRect());
    ~UICountingLabel() override;

    static constexpr double defaultDuration = 2.0;

    // A printf-style format with one number (a "%d" counts in whole numbers).
    QString format() const { return format_; }
    void setFormat(const QString& format);
    // Wins over the format when set.
    void setFormatBlock(std::function<QString(double)> block) { formatBlock_ = std::move(block); }
    UILabelCountingMethod method() const { return method_; }
    void setMethod(UILabelCountingMethod m) { method_ = m; }
    // Runs when a count reaches its end, only while `owner` lives.
    void setCompletionBlock(std::weak_ptr<const void> owner, std::function<void()> block);

    void countFrom(double start, double end, double duration = defaultDuration);
    void countFromCurrentValueTo(double end, double duration = defaultDuration);
    // The string's leading number; text that is not a number counts to 0.
    void countFromZeroTo(const QString& number, double duration = defaultDuration);
    double currentValue() const;
    bool isCounting() const;

protected:
    explicit UICountingLabel(const CGRect& frame);

private:
    void show(double value);
    void finish();

    QString format_ = QStringLiteral("%f");
    std::function<QString(double)> formatBlock_;
    UILabelCountingMethod method_ = UILabelCountingMethod::linear;
    std::weak_ptr<const void> completionOwner_;
    std::function<void()> completion_;
    double start_ = 0;
    double end_ = 0;
    double began_ = 0;
    double duration_ = 0;
    std::shared_ptr<Timer> timer_;
};
