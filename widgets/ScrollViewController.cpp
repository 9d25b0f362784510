/*
 * Pages a list of items through at most three page-wide slots of a paging scroll view, with one
 * child controller for each shown item. setDataList resets the view to item 0 in slot 0. As the
 * offset leaves the current slot, scrollViewDidScroll places the neighbouring item in the adjacent
 * slot. When deceleration ends, scrollViewDidEndDecelerating rounds the offset to a slot, moves
 * the item index by the same count, recycles every other page, and re-centres on slot 1 while
 * items lie on both sides. Controllers move between visible_ and reusable_, and a new one is
 * created only when reusable_ is empty.
 */
#include "widgets/ScrollViewController.h"

#include "widgets/Palette.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>
#include <cmath>

// Off unless "zeph.pager.debug=true" is in QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(logScrollPager, "zeph.pager", QtWarningMsg)

std::shared_ptr<ScrollViewController> ScrollViewController::create(const CGRect& frame) {
    // The constructor is protected, so std::make_shared can't reach it. The result must be a
    // shared_ptr because loadView calls shared_from_this.
    return std::shared_ptr<ScrollViewController>(new ScrollViewController(frame));
}

ScrollViewController::ScrollViewController(const CGRect& frame) : frame_(frame) {}

void ScrollViewController::loadView() {
    scrollView_ = UIScrollView::create(frame_);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setBackgroundColor(palette::warning());
    scrollView_->setDelegate(std::static_pointer_cast<ScrollViewController>(shared_from_this()));
    setView(scrollView_);
    qCDebug(logScrollPager) << "frame" << frame_.origin.x << frame_.origin.y << frame_.size.width
                            << frame_.size.height << "view" << scrollView_.get();
}

void ScrollViewController::setDataList(const QVariantList& items) {
    loadViewIfNeeded();
    dataList_ = items;
    // No item has index -1, so every visible page goes back to reusable_.
    recycleAllBut(-1);
    // For example, 10 items give 3 slots of content, 2 items give 2, and an empty list gives zero
    // width.
    const qint64 slotsInUse = std::min<qint64>(dataList_.size(), slotCount);
    scrollView_->setContentSize(CGSize(pageWidth() * slotsInUse, frame_.size.height));
    currentIndex_ = nextIndex_ = currentPage_ = 0;
    scrollView_->setContentOffset(CGPoint(0, 0));
    if (!dataList_.isEmpty()) showItem(0, 0);
}

void ScrollViewController::showItem(qint64 item, qint64 slot) {
    std::shared_ptr<UIViewController> page;
    if (auto it = visible_.find(item); it != visible_.end()) {
        page = it->second;
    } else {
        if (!reusable_.empty()) {
            page = reusable_.back();
            reusable_.pop_back();
        } else {
            page = UIViewController::create();
        }
        addChildViewController(page);
        scrollView_->addSubview(page->view());
        page->didMoveToParentViewController(this);
        visible_[item] = page;
    }
    page->view()->setFrame(CGRect(slot * pageWidth(), 0, pageWidth(), frame_.size.height));
}

void ScrollViewController::recycleAllBut(qint64 item) {
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (it->first == item) {
            ++it;
            continue;
        }
        auto page = it->second;
        page->willMoveToParentViewController(nullptr);
        page->view()->removeFromSuperview();
        page->removeFromParentViewController();
        reusable_.push_back(page);
        it = visible_.erase(it);
    }
}

Implemented ScrollViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (dataList_.isEmpty() || pageWidth() <= 0) return Implemented::yes;
    const CGFloat shown = currentPage_ * pageWidth();
    const CGFloat x = scrollView.contentOffset().x;
    const qint64 slotsInUse = std::min<qint64>(dataList_.size(), slotCount);
    // For example, with 5 items, item 2 in slot 1 and a width of 375, an offset of 400 passes 375,
    // so item 3 goes into slot 2. Later calls for the same item only reset that page's frame.
    if (x > shown && currentIndex_ + 1 < dataList_.size() && currentPage_ + 1 < slotsInUse) {
        nextIndex_ = currentIndex_ + 1;
        showItem(nextIndex_, currentPage_ + 1);
    } else if (x < shown && currentIndex_ > 0 && currentPage_ > 0) {
        nextIndex_ = currentIndex_ - 1;
        showItem(nextIndex_, currentPage_ - 1);
    }
    return Implemented::yes;
}

Implemented ScrollViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (dataList_.isEmpty() || pageWidth() <= 0) return Implemented::yes;
    // This rounds to the nearest slot: an offset of 750 at width 375 gives 2.
    const qint64 page = qint64(std::lround(scrollView.contentOffset().x / pageWidth()));
    const qint64 delta = page - currentPage_;
    // Moving from slot 1 to slot 2 advances the item by one, and the clamp keeps it within
    // 0..size-1.
    currentIndex_ = std::clamp<qint64>(currentIndex_ + delta, 0, dataList_.size() - 1);
    currentPage_ = page;
    recycleAllBut(currentIndex_);
    // Back to the middle slot while there are items on both sides.
    const bool itemsBothSides = currentIndex_ > 0 && currentIndex_ + 1 < dataList_.size();
    // For example, with 5 items ending on item 3 in slot 2, the page moves to slot 1 and the
    // offset moves to one width, which frees slots 0 and 2 for its neighbours. With three items or
    // fewer, everything fits and nothing shifts.
    if (dataList_.size() > slotCount && itemsBothSides && currentPage_ != 1) {
        currentPage_ = 1;
        showItem(currentIndex_, 1);
        scrollView.setContentOffset(CGPoint(pageWidth(), 0));
    }
    qCDebug(logScrollPager) << "item" << currentIndex_ << "slot" << currentPage_;
    return Implemented::yes;
}
