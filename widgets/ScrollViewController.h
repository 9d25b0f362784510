#pragma once

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QVariantList>

#include <map>
#include <vector>

// A paging container that keeps at most three pages in its scroll view: the
// current one and its neighbours, each a child controller taken from a reuse
// set. After a page change it scrolls back to the middle page while items
// remain on both sides, so any number of items pages through three slots.
class ScrollViewController : public UIViewController, public UIScrollViewDelegate {
public:
    static std::shared_ptr<ScrollViewController> create(const CGRect& frame);

    static constexpr qint64 slotCount = 3;

    const QVariantList& dataList() const { return dataList_; }
    // Shows the first item.
    void setDataList(const QVariantList& items);

    CGRect frame() const { return frame_; }
    UIScrollView* scrollView() const { return scrollView_.get(); }
    // The item shown, its neighbour being scrolled in, and the slot shown.
    qint64 currentIndex() const { return currentIndex_; }
    qint64 nextIndex() const { return nextIndex_; }
    qint64 currentPage() const { return currentPage_; }
    // The page controllers by item index, and the ones waiting for reuse.
    const std::map<qint64, std::shared_ptr<UIViewController>>& visuableViewDict() const { return visible_; }
    const std::vector<std::shared_ptr<UIViewController>>& reusableViewSet() const { return reusable_; }

    void loadView() override;
    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    explicit ScrollViewController(const CGRect& frame);

private:
    void showItem(qint64 item, qint64 slot);
    void recycleAllBut(qint64 item);
    CGFloat pageWidth() const { return frame_.size.width; }

    CGRect frame_;
    std::shared_ptr<UIScrollView> scrollView_;
    QVariantList dataList_;
    std::map<qint64, std::shared_ptr<UIViewController>> visible_;
    std::vector<std::shared_ptr<UIViewController>> reusable_;
    qint64 currentIndex_ = 0;
    qint64 nextIndex_ = 0;
    qint64 currentPage_ = 0;
};
