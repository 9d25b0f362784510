/*
 * Pull-up refresh view placed below a scroll view's content. On joining, it positions itself and
 * follows the content size signal to stay at the content's end or the visible bottom. Offset
 * changes drive normal and pulling while dragging, and release while pulling starts refreshing.
 * Refreshing widens the bottom inset to show the footer; the end restores it and compares row
 * counts taken at start and end to decide whether to reset the offset or stop scrolling.
 */
#include "widgets/PullwickFooterView.h"

#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "widgets/UIScrollViewExtension.h"

#include <algorithm>
#include <numbers>

std::shared_ptr<PullwickFooterView> PullwickFooterView::footer() {
    // An empty frame: the base forces the height to 64 and the width comes from the superview on
    // joining.
    auto view = std::shared_ptr<PullwickFooterView>(new PullwickFooterView(CGRect()));
    // Run after the shared pointer exists, so setUp's state change and weak guards can reach this
    // object.
    view->setUp();
    return view;
}

PullwickFooterView::~PullwickFooterView() {
    sizeConnection_.disconnect();
}

void PullwickFooterView::setUp() {
    PullwickBaseView::setUp();
    setPullToRefreshText(QStringLiteral("上拉可以加载更多数据"));
    setReleaseToRefreshText(QStringLiteral("松开立即加载更多数据"));
    setRefreshingText(QStringLiteral("正在加载数据..."));
}

void PullwickFooterView::layoutSubviews() {
    PullwickBaseView::layoutSubviews();
    // The status label fills the whole footer; the footer has no time label.
    statusLabel()->setFrame(bounds());
}

// ---- Joining and placing

void PullwickFooterView::willMoveToSuperview(UIView* newSuperview) {
    PullwickBaseView::willMoveToSuperview(newSuperview);
    // Dropped before reconnecting so a previous scroll view no longer moves this footer.
    sizeConnection_.disconnect();
    if (!newSuperview) return;
    if (auto scroll = scrollView()) {
        sizeConnection_ = scroll->contentSizeChanged.connect(weakGuard(sharedView(), [this](CGSize) {
            if (acceptsObservation()) adjustFrameWithContentSize();
        }));
    }
    // Placed once now, since the size signal fires only on later changes.
    adjustFrameWithContentSize();
}

void PullwickFooterView::adjustFrameWithContentSize() {
    auto scroll = scrollView();
    if (!scroll) return;
    const UIEdgeInsets inset = scrollViewOriginalInset();
    const CGFloat visible = scroll->frame().size.height - inset.top - inset.bottom;
    CGRect f = frame();
    // Example: frame height 600, insets 64 top and 0 bottom, so visible is 536; content 300 high
    // puts the footer at 536, content 1000 high at 1000.
    f.origin.y = std::max(scroll->contentSize().height, visible);
    setFrame(f);
}

qint32 PullwickFooterView::totalDataCountInScrollView() const {
    auto scroll = scrollView();
    qint64 total = 0;
    // Counts are summed in 64 bits and narrowed to qint32 on return.
    if (auto* table = dynamic_cast<UITableView*>(scroll.get())) {
        for (qint64 s = 0; s < table->numberOfSections(); ++s) total += table->numberOfRowsInSection(s);
    } else if (auto* collection = dynamic_cast<UICollectionView*>(scroll.get())) {
        for (qint64 s = 0; s < collection->numberOfSections(); ++s)
            total += collection->numberOfItemsInSection(s);
    }
    return qint32(total);
}

CGFloat PullwickFooterView::heightForContentBreakView() const {
    auto scroll = scrollView();
    if (!scroll) return 0;
    const UIEdgeInsets inset = scrollViewOriginalInset();
    const CGFloat visible = scroll->frame().size.height - inset.bottom - inset.top;
    // With the 536 above: content 1000 gives 464, content 300 gives -236.
    return scroll->contentSize().height - visible;
}

CGFloat PullwickFooterView::happenOffsetY() const {
    // Example: reach 464 and top inset 64 give 400; short content gives -64, the offset at rest.
    return std::max<CGFloat>(heightForContentBreakView(), 0) - scrollViewOriginalInset().top;
}

// ---- Dragging

void PullwickFooterView::contentOffsetDidChange() {
    if (state() == PullwickState::refreshing) return;
    adjustStateWithContentOffset();
}

void PullwickFooterView::adjustStateWithContentOffset() {
    auto scroll = scrollView();
    if (!scroll) return;
    const CGFloat y = scroll->contentOffset().y;
    const CGFloat start = happenOffsetY();
    // At or above the rest position nothing changes, so scrolling within the content never touches
    // the state.
    if (y <= start) return;
    if (scroll->isDragging()) {
        // Example: start 400 and height 64 give a threshold of 464; pulling past it arms the
        // refresh.
        const CGFloat threshold = start + frame().size.height;
        if (state() == PullwickState::normal && y > threshold) {
            setState(PullwickState::pulling);
        } else if (state() == PullwickState::pulling && y <= threshold) {
            setState(PullwickState::normal);
        }
    } else if (state() == PullwickState::pulling) {
        setState(PullwickState::refreshing);
    }
}

void PullwickFooterView::setState(PullwickState state) {
    const PullwickState old = this->state();
    if (old == state) return;
    PullwickBaseView::setState(state);
    // The base may have refused or changed the state (a nested begin, a callback that ended the
    // refresh); then the footer's animations are skipped.
    if (this->state() != state) return;
    auto arrow = arrowImage();
    // In the footer the arrow is turned half in normal and unturned in pulling.
    const auto turned = CGAffineTransform::makeRotation(std::numbers::pi);
    switch (state) {
        case PullwickState::pulling:
            UIView::animate(kShortAnimation, [arrow] { arrow->setTransform(CGAffineTransform::identity()); });
            break;
        case PullwickState::refreshing: {
            // Recorded now so the end can tell whether the load brought rows.
            lastRefreshCount_ = totalDataCountInScrollView();
            auto scroll = scrollView();
            if (!scroll) break;
            CGFloat bottom = frame().size.height + scrollViewOriginalInset().bottom;
            // Under short content the inset also covers the shortfall, so
            // the footer shows whole.
            const CGFloat reach = heightForContentBreakView();
            // Example: height 64, bottom inset 0 and reach -236 give a bottom inset of 300.
            if (reach < 0) bottom -= reach;
            UIView::animate(kShortAnimation, [scroll, bottom] {
                UIScrollViewExtension::setContentInsetBottom(*scroll, bottom);
            });
            break;
        }
        case PullwickState::normal:
            // Only the end of a refresh restores the inset; leaving pulling just turns the arrow
            // back.
            if (old == PullwickState::refreshing) {
                arrow->setTransform(turned);
                auto scroll = scrollView();
                const CGFloat bottom = scrollViewOriginalInset().bottom;
                const CGFloat top = -scrollViewOriginalInset().top;
                // Compares counts only, so a reload that replaces rows with the same number counts
                // as no rows.
                const bool rowsCame = scroll && totalDataCountInScrollView() != lastRefreshCount_;
                // The first rows of a list that had none start at its top, as
                // a pull-down's first page does: the pull-up's offset would
                // hide the first of them. A finger still down keeps its place.
                const bool firstRows = rowsCame && lastRefreshCount_ == 0 && !scroll->isDragging();
                // Held by the completion so the done callback can still be read after the view's
                // owners let go.
                auto self = sharedRefreshView();
                UIView::animate(
                    kInsetReturn,
                    [scroll, bottom, top, firstRows] {
                        if (!scroll) return;
                        UIScrollViewExtension::setContentInsetBottom(*scroll, bottom);
                        if (firstRows) UIScrollViewExtension::setContentOffsetY(*scroll, top);
                    },
                    [self](bool) {
                        if (auto done = self->refreshingAnimationDoneCallback()) done();
                    });
                // New rows under others: stop any scrolling so that they
                // appear under the finger instead of flying past.
                if (rowsCame && !firstRows && heightForContentBreakView() > 0)
                    UIScrollViewExtension::setContentOffsetY(*scroll, scroll->contentOffset().y);
            } else {
                UIView::animate(kShortAnimation, [arrow, turned] { arrow->setTransform(turned); });
            }
            break;
        default:
            break;
    }
}
