/*
 * Builds a horizontally paged picture banner: a paging scroll view holds one tappable image view
 * per item, with a page control laid over its bottom. reloadData pulls the items and the
 * auto-scroll flag from the data source and rebuilds every page. It then starts a repeating timer
 * whose nextImage steps the scroll offset one page on. The scroll-view callbacks keep the dots in
 * step with the offset, stop the timer when a drag begins and restart it when the drag ends. A tap
 * on a page reports its index to the delegate, using the page's tag.
 */
#include "widgets/ADView.h"

#include "platform/foundation/Timer.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<ADView> ADView::create(const CGRect& frame) {
    auto view = std::shared_ptr<ADView>(new ADView(frame));
    // The scroll delegate needs a shared pointer to the view, which does not exist yet inside the
    // constructor, so it is set here once the view is owned.
    view->scrollView_->setDelegate(view);
    return view;
}

ADView::ADView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(palette::background());
    const CGSize size = frame.size;
    scrollView_ = UIScrollView::create(CGRect(0, 0, size.width, size.height));
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);

    // The dots sit in a 10 pt strip that starts 20 pt above the banner's bottom edge.
    pageControl_ = UIPageControl::create(CGRect(0, size.height - 20, size.width, 10));
    pageControl_->setPageIndicatorTintColor(palette::background());
    pageControl_->setCurrentPageIndicatorTintColor(palette::accent());
    addSubview(pageControl_);
}

ADView::~ADView() {
    if (timer_) timer_->invalidate();
}

void ADView::reloadData() {
    // The subview list is copied first, because removing each page changes the scroll view's own
    // list while it is being walked.
    for (const auto& page : std::vector<std::shared_ptr<UIView>>(scrollView_->subviews()))
        page->removeFromSuperview();

    auto source = dataSource();
    if (source) {
        // A null answer, or no source at all, keeps the previous items, so the old pages are
        // rebuilt as they were.
        if (auto items = source->itemsForADView(*this)) items_ = *items;
    }
    const CGSize size = scrollView_->bounds().size;
    const UIImage placeholder = UIImageExtension::Image1PxWithColor(palette::accent());
    auto loader = ImageLoader::shared();
    for (qsizetype i = 0; i < items_.size(); ++i) {
        // Page i starts i widths in; with a 320 pt wide scroll view, page 2 starts at x 640.
        auto page = UIImageView::create(CGRect(size.width * i, 0, size.width, size.height));
        page->setTag(firstTag + int(i));
        page->setUserInteractionEnabled(true);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(std::static_pointer_cast<ADView>(shared_from_this()), &ADView::imageTap);
        page->addGestureRecognizer(tap);
        scrollView_->addSubview(page);
        loader->load(page, items_[i], placeholder);
    }
    // The content is exactly one width per item, so paging stops on every page; with no items it
    // is zero wide.
    scrollView_->setContentSize(CGSize(size.width * items_.size(), 0));
    pageControl_->setNumberOfPages(int(items_.size()));

    // The source may have gone while it was asked.
    source = dataSource();
    if (source) {
        // Without an answer, the previous flag is kept.
        if (auto autoScroll = source->shoudAutoScroll(*this)) autoScroll_ = *autoScroll;
    }
    // addTimer invalidates any running timer first, so repeated reloads never stack timers.
    if (autoScroll_) addTimer();
}

void ADView::addTimer() {
    removeTimer();
    std::weak_ptr<ADView> weak = std::static_pointer_cast<ADView>(shared_from_this());
    TimerOptions options;
    options.repeats = true;
    options.mode = RunLoopMode::Common;
    options.owner = weak;
    timer_ = Timer::scheduled(advanceInterval, weakGuard(shared_from_this(), [this](Timer&) { nextImage(); }),
                              options);
}

void ADView::removeTimer() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
}

void ADView::nextImage() {
    const int count = pageControl_->numberOfPages();
    const int current = pageControl_->currentPage();
    // Wraps from the last page to the first: with 3 pages, page 2 goes to 0. With no pages, count
    // - 1 is -1 and the result is always 0.
    const int next = current >= count - 1 ? 0 : current + 1;
    scrollView_->setContentOffset(CGPoint(next * scrollView_->bounds().size.width, 0), true);
}

void ADView::imageTap(UIGestureRecognizer& recognizer) {
    const UIView* page = recognizer.view();
    if (!page) return;
    // Keeps the banner alive while the delegate runs, in case the delegate releases it.
    auto self = shared_from_this();
    // The tag gives back the index set in reloadData: tag 2003 reports index 3.
    if (auto d = delegate()) d->selectedItemIndex(*this, page->tag() - firstTag);
}

Implemented ADView::scrollViewDidScroll(UIScrollView& scrollView) {
    const CGFloat width = scrollView.bounds().size.width;
    // A zero width would divide by zero below.
    if (width <= 0) return Implemented::yes;
    // Adding half a width rounds to the nearest page: width 320 and offset 500 give (500 + 160) /
    // 320 = 2.06, so page 2.
    pageControl_->setCurrentPage(int((scrollView.contentOffset().x + width / 2) / width));
    return Implemented::yes;
}

Implemented ADView::scrollViewWillBeginDragging(UIScrollView&) {
    // Stops auto-advance so it does not move the page while the user is holding it.
    removeTimer();
    return Implemented::yes;
}

Implemented ADView::scrollViewDidEndDragging(UIScrollView&, bool) {
    // Restarts the full interval from the drag's end, only if the source asked for auto-scroll.
    if (autoScroll_) addTimer();
    return Implemented::yes;
}
