#pragma once
#include "widgets/PullwickBaseView.h"

#include <QtCore/QDateTime>

// The pull-down refresh view above a scroll view's content, with the time of
// the last refresh under its text. That time is one for the whole app (user
// defaults key "PullwickHeaderView"): every header shows when any header
// refresh last ended.
class PullwickHeaderView : public PullwickBaseView {
public:
    static inline const QString kLastUpdateKey = QStringLiteral("PullwickHeaderView");

    static std::shared_ptr<PullwickHeaderView> header();

    QDateTime lastUpdateTime() const { return lastUpdateTime_; }
    // Stores the date (also in user defaults, at once) and shows it; an
    // invalid date clears both.
    void setLastUpdateTime(const QDateTime& date);
    // Built and added on first read, with the stored time.
    std::shared_ptr<UILabel> lastUpdateTimeLabel();
    // "最后更新：" with "今天 HH:mm", "MM-dd HH:mm" in this year, else
    // "yyyy-MM-dd HH:mm"; the label is left alone without a date.
    void updateTimeLabel();

    void setState(PullwickState state) override;
    void layoutSubviews() override;
    void willMoveToSuperview(UIView* newSuperview) override;

protected:
    explicit PullwickHeaderView(const CGRect& frame) : PullwickBaseView(frame) {}
    void setUp() override;
    void contentOffsetDidChange() override;

private:
    void adjustStateWithContentOffset();

    QDateTime lastUpdateTime_;
    std::weak_ptr<UILabel> lastUpdateTimeLabel_;
};
