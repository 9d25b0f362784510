/*
 * Builds a paged panel whose scroll view holds one page per data-source entry, with pages placed a
 * paging-area width apart and a page control below that follows the scroll position. The panel is
 * its own scroll view delegate, so page changes reach scrollViewDidEndDecelerating. setDataSource
 * and reloadAllView rebuild every page by asking the source for a count and then for each page.
 */
#include "widgets/KeyBoardContainerView.h"

#include "platform/ui/UIScreen.h"
#include "widgets/CustomPageControl.h"
#include "widgets/NotFound.h"
#include "widgets/Palette.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<KeyBoardContainerView> KeyBoardContainerView::keyboard() {
    return create(CGRect());
}

std::shared_ptr<KeyBoardContainerView> KeyBoardContainerView::create(const CGRect& frame) {
    auto view = std::shared_ptr<KeyBoardContainerView>(new KeyBoardContainerView(frame));
    // The scroll view's delegate is set here, not in the constructor, because it needs the shared
    // pointer that exists only once construction is done.
    view->containerView_->setDelegate(view);
    return view;
}

KeyBoardContainerView::KeyBoardContainerView(const CGRect& frame) : UIView(frame) {
    const CGFloat w = frame.size.width;
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    // A panel made without a size gets an empty paging area, not a negative one.
    const CGFloat pagingHeight = std::max<CGFloat>(0, frame.size.height - 30);
    // The paging area is the screen's width, not the frame's, and starts 10 below the top.
    containerView_ = UIScrollView::create(CGRect(0, 10, screenWidth, pagingHeight));
    containerView_->setContentSize(CGSize(screenWidth * 2, pagingHeight));
    containerView_->setPagingEnabled(true);
    containerView_->setShowsHorizontalScrollIndicator(false);
    containerView_->setShowsVerticalScrollIndicator(false);
    containerView_->setBounces(false);
    containerView_->setAlwaysBounceHorizontal(false);
    containerView_->setAlwaysBounceVertical(false);
    addSubview(containerView_);

    // The 20-high strip starts at the paging area's bottom: a frame 216 high gives a 186-high
    // paging area at y 10 and the strip at y 196.
    bottomView_ = UIView::create(CGRect(0, containerView_->frame().maxY(), w, 20));
    auto hairline = UIView::create(CGRect(0, 0, w, 0.5));
    hairline->setBackgroundColor(palette::pictureGround());
    bottomView_->addSubview(hairline);
    pageControl_ = CustomPageControl::create(CGRect(0, 0.5, w, 20));
    pageControl_->setStyle(CustomPageControl::plainStyle);
    pageControl_->setPageIndicatorTintColor(palette::background());
    pageControl_->setCurrentPageIndicatorTintColor(palette::accent());
    bottomView_->addSubview(pageControl_);
    addSubview(bottomView_);
}

void KeyBoardContainerView::setDataSource(std::weak_ptr<KeyBoardContainerViewDataSource> source) {
    dataSource_ = std::move(source);
    reloadAllView();
}

qint64 KeyBoardContainerView::numberOfInputViewCount() const {
    auto source = dataSource();
    if (!source) return 0;
    auto* self = const_cast<KeyBoardContainerView*>(this);
    // Source callbacks take a non-const panel; an unanswered or negative count becomes 0.
    return std::max<qint64>(0, source->numberOfInputViewCountForKeyBoardContainerView(*self).value_or(0));
}

void KeyBoardContainerView::reloadAllView() {
    auto self = shared_from_this();
    // The subview list is copied first, because removing each page changes it.
    for (const auto& page : std::vector<std::shared_ptr<UIView>>(containerView_->subviews()))
        page->removeFromSuperview();
    const qint64 count = numberOfInputViewCount();
    pageControl_->setNumberOfPages(int(count));
    containerView_->setContentSize(CGSize(containerView_->frame().size.width * count, 0));
    for (qint64 i = 0; i < count; ++i) placePage(viewAtIndex(i), i);
}

void KeyBoardContainerView::reloadViewAtIndex(qint64 index) {
    placePage(viewAtIndex(index), index);
}

std::shared_ptr<UIView> KeyBoardContainerView::viewAtIndex(qint64 index) {
    auto source = dataSource();
    if (!source) return nullptr;
    return source->inputViewAtIndex(*this, index).value_or(nullptr);
}

qint64 KeyBoardContainerView::indexOfView(const UIView* view) const {
    const auto& pages = containerView_->subviews();
    const auto it =
        std::find_if(pages.begin(), pages.end(), [view](const auto& p) { return p.get() == view; });
    return it == pages.end() ? NSNotFound : qint64(it - pages.begin());
}

Implemented KeyBoardContainerView::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const CGFloat width = scrollView.frame().size.width;
    // The page is the offset divided by the width, truncated: offset 750 at width 375 gives page
    // 2. A zero width sets nothing.
    if (width > 0) pageControl_->setCurrentPage(int(std::fabs(scrollView.contentOffset().x) / width));
    return Implemented::yes;
}

void KeyBoardContainerView::placePage(const std::shared_ptr<UIView>& page, qint64 index) {
    // A null page is skipped; otherwise only its x changes, to index times the paging width, and
    // it keeps its own y and size.
    if (!page) return;
    CGRect f = page->frame();
    f.origin.x = index * containerView_->frame().size.width;
    page->setFrame(f);
    containerView_->addSubview(page);
}
