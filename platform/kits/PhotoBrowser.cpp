/*
 * Builds and runs the full-screen photo browser. create wires the scroll delegate and the
 * tap-to-close action through weak pointers. show puts the browser in the key window, records it
 * in a process-wide list, moves to the start page and zooms in from the source view or fades in.
 * Scrolling keeps index_ and the counter current. dismiss zooms back into the source only when
 * still on the start page, otherwise fades, then removes the view and runs didDismiss.
 */
#include "platform/kits/PhotoBrowser.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace {
// Browsers are held weakly and pushed on each show; expired entries are pruned only in
// visibleBrowsers.
std::vector<std::weak_ptr<PhotoBrowser>>& shown() {
    static std::vector<std::weak_ptr<PhotoBrowser>> list;
    return list;
}
}  // namespace

std::shared_ptr<PhotoBrowser> PhotoBrowser::create(std::vector<PhotoBrowserPage> pages, int displayType) {
    auto b = std::shared_ptr<PhotoBrowser>(new PhotoBrowser(std::move(pages), displayType));
    // Set here, not in the constructor, because a weak_ptr to the browser needs the owning
    // shared_ptr to exist first.
    b->scroll_->setDelegate(std::weak_ptr<UIScrollViewDelegate>(b));
    auto tap = UITapGestureRecognizer::create();
    std::weak_ptr<PhotoBrowser> weak = b;
    // The action holds the browser weakly, so the recognizer does not keep it alive; a tap after
    // it is gone does nothing.
    tap->addAction([weak](UIGestureRecognizer&) {
        if (auto s = weak.lock()) s->dismiss();
    });
    b->addGestureRecognizer(tap);
    return b;
}

PhotoBrowser::PhotoBrowser(std::vector<PhotoBrowserPage> pages, int displayType)
    : UIView(CGRect()), pages_(std::move(pages)), displayType_(displayType) {
    setBackgroundColor(UIColor::blackColor());
    scroll_ = UIScrollView::create();
    scroll_->setPagingEnabled(true);
    scroll_->setBounces(false);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setBackgroundColor(UIColor::clearColor());
    addSubview(scroll_);
    // One image view per page in page order, so imageViews_[i] shows pages_[i]; layout, show and
    // dismiss index both vectors the same way.
    for (const PhotoBrowserPage& p : pages_) {
        auto iv = UIImageView::create();
        iv->setImage(p.image);
        iv->setContentMode(UIViewContentMode::scaleAspectFit);
        iv->setClipsToBounds(true);
        scroll_->addSubview(iv);
        imageViews_.push_back(iv);
    }
    counter_ = UILabel::create();
    counter_->setTextColor(UIColor::whiteColor());
    counter_->setFont(UIFont::systemFontOfSize(15));
    counter_->setTextAlignment(NSTextAlignment::center);
    addSubview(counter_);
}

std::vector<std::shared_ptr<PhotoBrowser>> PhotoBrowser::visibleBrowsers() {
    std::vector<std::shared_ptr<PhotoBrowser>> out;
    auto& list = shown();
    // Expired entries are dropped first; entries still alive but removed or closing are kept in
    // the list and filtered out by isShowing.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }),
               list.end());
    for (const auto& w : list)
        if (auto b = w.lock(); b && b->isShowing()) out.push_back(b);
    return out;
}

CGRect PhotoBrowser::imageRectForPage(int page) const {
    const CGSize size = bounds().size;
    // Pages lie side by side in scroll content; at width 375, page 2 starts at x 750.
    const CGRect pageRect(size.width * page, 0, size.width, size.height);
    // An out-of-range page or a null image yields the whole page rectangle; otherwise the
    // aspect-fit rectangle of the image inside it.
    if (page < 0 || page >= pageCount() || pages_[std::size_t(page)].image.isNull()) return pageRect;
    return UIImageView::imageRect(pages_[std::size_t(page)].image.size(), pageRect,
                                  UIViewContentMode::scaleAspectFit);
}

CGRect PhotoBrowser::sourceRect() const {
    auto source = source_.lock();
    // Empty when the source view is gone or not in a window, which makes show fade and dismiss
    // fade instead of zooming.
    if (!source || !source->window()) return CGRect();
    // In this view's coordinates, shifted into the current page's content.
    CGRect r = source->convertRectToView(source->bounds(), this);
    // Page views are in scroll content coordinates, so on page 2 at width 375 the offset of 750 is
    // added.
    r.origin.x += scroll_->contentOffset().x;
    return r;
}

void PhotoBrowser::layoutSubviews() {
    const CGSize size = bounds().size;
    scroll_->setFrame(bounds());
    // At least one page width, so a browser with no pages still gets a content size equal to its
    // bounds.
    scroll_->setContentSize(CGSize(size.width * std::max(1, pageCount()), size.height));
    for (int i = 0; i < pageCount(); ++i)
        imageViews_[std::size_t(i)]->setFrame(CGRect(size.width * i, 0, size.width, size.height));
    // The counter is 24 high, its bottom edge 20 above the view's bottom.
    counter_->setFrame(CGRect(0, size.height - 44, size.width, 24));
}

void PhotoBrowser::updateCounter() {
    // Hidden for a single page; index 0 of 3 pages reads "1/3".
    counter_->setHidden(pageCount() <= 1);
    counter_->setText(QStringLiteral("%1/%2").arg(index_ + 1).arg(pageCount()));
}

void PhotoBrowser::show(int startIndex, const std::shared_ptr<UIView>& sourceView) {
    auto window = UIWindow::keyWindow();
    // The empty check must come before the clamp, whose upper bound would otherwise be -1.
    if (!window || pageCount() == 0) return;
    index_ = startIndex_ = std::clamp(startIndex, 0, pageCount() - 1);
    source_ = sourceView;
    setFrame(window->bounds());
    window->addSubview(sharedView());
    shown().push_back(std::static_pointer_cast<PhotoBrowser>(sharedView()));
    // Layout first so the content size and page frames exist before the offset is set and the page
    // frame is read.
    layoutIfNeeded();
    scroll_->setContentOffset(CGPoint(bounds().width() * index_, 0));
    updateCounter();

    // Read after the offset is set, so the rectangle is shifted into the start page's content.
    const CGRect from = sourceRect();
    auto page = imageViews_[std::size_t(index_)];
    if (!from.isEmpty()) {
        // Zoom from the source: the page image starts on top of it.
        const CGRect pageFrame = page->frame();
        // The page view is moved onto the source rectangle and animated back to its saved page
        // frame while the background goes from clear to black.
        page->setFrame(from);
        setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0));
        UIView::animate(animationDuration, [this, page, pageFrame] {
            page->setFrame(pageFrame);
            setBackgroundColor(UIColor::blackColor());
        });
    } else {
        setAlpha(0);
        UIView::animate(animationDuration, [this] { setAlpha(1); });
    }
}

void PhotoBrowser::dismiss() {
    // Repeated taps, or a dismiss while not shown, do nothing; closing_ also makes isShowing false
    // at once.
    if (closing_ || !superview()) return;
    closing_ = true;
    auto self = std::static_pointer_cast<PhotoBrowser>(sharedView());
    // The completion holds a strong reference, keeping the browser alive until it has been removed
    // and didDismiss has run.
    auto finish = [self](bool) {
        self->removeFromSuperview();
        if (auto fn = self->didDismiss) fn();
    };
    // The source only matches the start page, so after paging away the browser fades out instead.
    const CGRect into = index_ == startIndex_ ? sourceRect() : CGRect();
    if (!into.isEmpty()) {
        auto page = imageViews_[std::size_t(index_)];
        const CGRect image = imageRectForPage(index_);
        // Shrink the shown picture (not its letterboxed page) into the source.
        page->setFrame(image);
        counter_->setHidden(true);
        UIView::animate(
            animationDuration,
            [self, page, into] {
                page->setFrame(into);
                self->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0));
            },
            finish);
    } else {
        UIView::animate(
            animationDuration, [self] { self->setAlpha(0); }, finish);
    }
}

Implemented PhotoBrowser::scrollViewDidScroll(UIScrollView& scrollView) {
    const CGFloat w = bounds().width();
    // Zero width means no layout yet; the page is left unchanged.
    if (w <= 0) return Implemented::yes;
    const int page =
        std::clamp(int(std::lround(scrollView.contentOffset().x / w)), 0, std::max(0, pageCount() - 1));
    if (page != index_) {
        index_ = page;
        updateCounter();
    }
    return Implemented::yes;
}
