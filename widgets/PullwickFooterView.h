#pragma once
#include "widgets/PullwickBaseView.h"

// The pull-up refresh view below a scroll view's content. Under content
// shorter than the visible area it sits at the visible area's bottom edge.
class PullwickFooterView : public PullwickBaseView {
public:
    static std::shared_ptr<PullwickFooterView> footer();
    ~PullwickFooterView() override;

    // Rows (table) or items (collection) when the refresh began.
    qint32 lastRefreshCount() const { return lastRefreshCount_; }

    // Below the content, or at the visible bottom when the content is short.
    void adjustFrameWithContentSize();
    // Rows over all sections of a table, items over all sections of a
    // collection, 0 for other scroll views.
    qint32 totalDataCountInScrollView() const;
    // How far the content reaches past the visible area (negative: the
    // shortfall of short content).
    CGFloat heightForContentBreakView() const;
    // The offset past which pulling up counts.
    CGFloat happenOffsetY() const;

    void setState(PullwickState state) override;
    void layoutSubviews() override;
    void willMoveToSuperview(UIView* newSuperview) override;

protected:
    explicit PullwickFooterView(const CGRect& frame) : PullwickBaseView(frame) {}
    void setUp() override;
    void contentOffsetDidChange() override;

private:
    void adjustStateWithContentOffset();

    qint32 lastRefreshCount_ = 0;
    Connection sizeConnection_;
};
