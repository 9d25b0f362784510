/*
 * Pages one child controller at a time through a paging scroll view with three slots: before,
 * current and after. A drag past the middle slot shows the neighbour on that side (offsetChanged).
 * When scrolling rests, scrollCameToRest either cancels or calls shiftTo, which makes the landed
 * page current, asks for new neighbours and snaps the offset back to the middle. An animated
 * setViewControllers uses the same path: it puts the page in a side slot, sets programmatic_ and
 * scrolls, and finishProgrammatic calls shiftTo when the animation ends. pages_, shown_ and
 * incoming_ are state shared by every path; at rest incoming_ is -1.
 */
#include "platform/ui/UIPageViewController.h"

#include "platform/ui/UIScrollView.h"

#include <cmath>

class UIPageViewController::ScrollEvents : public UIScrollViewDelegate {
public:
    // Weak, so the scroll view's delegate does not keep the controller alive; loadView sets it.
    std::weak_ptr<UIResponder> owner;

    Implemented scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        // A drag that ends without momentum is at rest now; with momentum,
        // scrollViewDidEndDecelerating settles it instead.
        if (!decelerate) {
            if (auto o = page()) o->scrollCameToRest();
        }
        return Implemented::yes;
    }
    Implemented scrollViewDidEndDecelerating(UIScrollView&) override {
        if (auto o = page()) o->scrollCameToRest();
        return Implemented::yes;
    }
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView&) override {
        // finishProgrammatic ignores this unless an animated set is running.
        if (auto o = page()) o->finishProgrammatic();
        return Implemented::yes;
    }

private:
    std::shared_ptr<UIPageViewController> page() const {
        // The static cast relies on owner being set only from this controller's weak_from_this.
        return std::static_pointer_cast<UIPageViewController>(owner.lock());
    }
};

std::shared_ptr<UIPageViewController> UIPageViewController::create(
    UIPageViewControllerTransitionStyle style, UIPageViewControllerNavigationOrientation orientation) {
    return std::shared_ptr<UIPageViewController>(new UIPageViewController(style, orientation));
}

UIPageViewController::UIPageViewController(UIPageViewControllerTransitionStyle style,
                                           UIPageViewControllerNavigationOrientation orientation)
    : style_(style), orientation_(orientation), scrollEvents_(std::make_shared<ScrollEvents>()) {}

UIPageViewController::~UIPageViewController() = default;

void UIPageViewController::setDataSource(std::weak_ptr<UIPageViewControllerDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // With a current page already set, the new source is asked for neighbours at once; otherwise
    // that waits for the first set.
    if (pages_[current]) askNeighbours();
}

std::vector<std::shared_ptr<UIViewController>> UIPageViewController::viewControllers() const {
    if (!pages_[current]) return {};
    return {pages_[current]};
}

UIScrollView* UIPageViewController::scrollView() {
    // Loads the view so that the scroll view exists before it is returned.
    loadViewIfNeeded();
    return scrollView_.get();
}

CGFloat UIPageViewController::pageWidth() const {
    return scrollView_ ? scrollView_->bounds().size.width : 0;
}

void UIPageViewController::loadView() {
    // Only an initial size; the scroll view follows later resizes through its autoresizing mask.
    auto root = UIView::create(CGRect(0, 0, 375, 667));
    scrollView_ = UIScrollView::create(root->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollEvents_->owner = weak_from_this();
    scrollView_->setDelegate(scrollEvents_);
    // The offset callback holds the controller weakly, like the delegate, so the scroll view never
    // keeps it alive.
    std::weak_ptr<UIResponder> weak = weak_from_this();
    scrollView_->contentOffsetChanged.connect([weak](CGPoint) {
        if (auto self = std::static_pointer_cast<UIPageViewController>(weak.lock())) self->offsetChanged();
    });
    root->addSubview(scrollView_);
    setView(root);
}

void UIPageViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // During a transition the pages are only re-framed and the offset is kept; at rest, recentre
    // also snaps the offset to the middle slot.
    if (programmatic_ || incoming_ >= 0) {
        placePages();
    } else {
        recentre();
    }
}

// ---- Appearance: only the current page follows the controller's.

void UIPageViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Automatic forwarding is off, so these four overrides pass appearance to the current page
    // only; neighbours get theirs from showSlot, hideSlot and shiftTo.
    if (auto p = pages_[current]) p->beginAppearanceTransition(true, animated);
}

void UIPageViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    if (auto p = pages_[current]) p->endAppearanceTransition();
}

void UIPageViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (auto p = pages_[current]) p->beginAppearanceTransition(false, animated);
}

void UIPageViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    if (auto p = pages_[current]) p->endAppearanceTransition();
}

// ---- Pages in their slots

void UIPageViewController::install(const std::shared_ptr<UIViewController>& page, int slot) {
    if (!page) return;
    // Each step is skipped when already done, so calling install on an installed page only
    // re-frames it.
    if (page->parentViewController() != this) addChildViewController(page);
    auto v = page->view();
    if (v->superview() != scrollView_.get()) {
        scrollView_->addSubview(v);
        page->didMoveToParentViewController(this);
    }
    const CGSize size = scrollView_->bounds().size;
    // Slot 2 at a width of 375 starts at x = 750.
    v->setFrame(CGRect(slot * size.width, 0, size.width, size.height));
}

void UIPageViewController::uninstall(const std::shared_ptr<UIViewController>& page) {
    // Pages not parented here are left alone, so a null page or a second call does nothing.
    if (!page || page->parentViewController() != this) return;
    page->willMoveToParentViewController(nullptr);
    // viewIfLoaded avoids loading a view only to remove it.
    if (auto v = page->viewIfLoaded()) {
        if (v->superview() == scrollView_.get()) v->removeFromSuperview();
    }
    page->removeFromParentViewController();
}

void UIPageViewController::placePages() {
    if (!scrollView_) return;
    const CGSize size = scrollView_->bounds().size;
    // Content is always three page widths; missing neighbours are cut off by the insets in
    // updateLimits.
    scrollView_->setContentSize(CGSize(3 * size.width, size.height));
    for (int slot = 0; slot < 3; ++slot) {
        if (shown_[slot] && pages_[slot]) {
            pages_[slot]->view()->setFrame(CGRect(slot * size.width, 0, size.width, size.height));
        }
    }
    updateLimits();
}

void UIPageViewController::updateLimits() {
    const CGFloat w = pageWidth();
    // A missing neighbour gets a negative inset of one page width, which takes its slot out of the
    // scroll range: at width 375 with no page before, the offset cannot go below 375.
    scrollView_->setContentInset(UIEdgeInsets(0, pages_[before] ? 0 : -w, 0, pages_[after] ? 0 : -w));
}

void UIPageViewController::recentre() {
    if (!scrollView_) return;
    placePages();
    // recentring_ keeps offsetChanged and scrollCameToRest from reading this jump as a swipe.
    recentring_ = true;
    scrollView_->setContentOffset(CGPoint(pageWidth(), 0));
    recentring_ = false;
}

void UIPageViewController::askNeighbours() {
    for (int slot : {int(before), int(after)}) {
        // Old neighbours are dropped first, so a null answer from the source leaves that slot
        // empty.
        if (shown_[slot]) uninstall(pages_[slot]);
        shown_[slot] = false;
        pages_[slot].reset();
    }
    auto source = dataSource();
    auto page = pages_[current];
    if (source && page) {
        pages_[before] = source->viewControllerBeforeViewController(*this, *page);
        pages_[after] = source->viewControllerAfterViewController(*this, *page);
        // A page cannot be its own neighbour.
        for (int slot : {int(before), int(after)}) {
            if (pages_[slot] == page) pages_[slot].reset();
        }
        // When both answers are the same controller it is kept only in the before slot, since one
        // controller cannot fill two slots.
        if (pages_[before] && pages_[before] == pages_[after]) pages_[after].reset();
    }
    if (scrollView_) updateLimits();
}

bool UIPageViewController::isOnScreen() const {
    return appearanceState() == UIViewControllerAppearance::appeared;
}

void UIPageViewController::showSlot(int slot) {
    auto page = pages_[slot];
    if (!page || shown_[slot]) return;
    install(page, slot);
    shown_[slot] = true;
    // Only the will calls start here. shiftTo ends them when the swipe lands, and hideSlot
    // reverses them when it is cancelled.
    if (isOnScreen()) {
        page->beginAppearanceTransition(true, true);
        if (auto cur = pages_[current]) cur->beginAppearanceTransition(false, true);
    }
}

void UIPageViewController::hideSlot(int slot) {
    auto page = pages_[slot];
    if (!page || !shown_[slot]) return;
    // Reverses showSlot: the incoming page's pending appear becomes a disappear and ends, and the
    // current page's pending disappear becomes an appear and ends.
    if (isOnScreen()) {
        page->beginAppearanceTransition(false, true);
        page->endAppearanceTransition();
        if (auto cur = pages_[current]) {
            cur->beginAppearanceTransition(true, true);
            cur->endAppearanceTransition();
        }
    }
    uninstall(page);
    shown_[slot] = false;
}

// ---- Swipes

void UIPageViewController::offsetChanged() {
    if (recentring_ || programmatic_) return;
    const CGFloat w = pageWidth();
    if (w <= 0 || !pages_[current]) return;
    // Only motion driven by the user counts; offset changes outside tracking, dragging or
    // deceleration are ignored.
    if (!scrollView_->isTracking() && !scrollView_->isDragging() && !scrollView_->isDecelerating()) return;
    const CGFloat x = scrollView_->contentOffset().x;
    // At rest x equals w. With w = 375, x = 400 brings in the page after, x = 350 the page before,
    // and x = 375 neither.
    const int slot = x > w ? int(after) : x < w ? int(before) : -1;
    if (slot < 0 || slot == incoming_ || !pages_[slot]) return;
    // Holds a strong reference for the rest of the call while page and delegate callbacks run.
    auto self = sharedController();
    if (incoming_ >= 0) hideSlot(incoming_);  // the finger went back across the page
    incoming_ = slot;
    showSlot(slot);
    if (auto d = delegate()) d->willTransitionToViewControllers(*this, {pages_[slot]});
}

void UIPageViewController::shiftTo(int landed) {
    auto previous = pages_[current];
    auto next = pages_[landed];
    // Installs the landed page if no swipe or set has shown it yet.
    if (!shown_[landed]) {
        install(next, landed);
        shown_[landed] = true;
    }
    if (isOnScreen()) {
        // Ends the will calls that showSlot began for both pages.
        next->endAppearanceTransition();
        previous->endAppearanceTransition();
    }
    uninstall(previous);
    const int other = landed == after ? int(before) : int(after);
    // The opposite neighbour's view is removed too if it is shown.
    if (shown_[other]) uninstall(pages_[other]);
    pages_[current] = next;
    // Both neighbours are cleared so that askNeighbours fills them from the new current page.
    pages_[before].reset();
    pages_[after].reset();
    shown_[before] = shown_[after] = false;
    shown_[current] = true;
    incoming_ = -1;
    askNeighbours();
    recentre();
}

void UIPageViewController::scrollCameToRest() {
    if (programmatic_ || recentring_) return;
    const CGFloat w = pageWidth();
    if (w <= 0 || !pages_[current]) return;
    auto self = sharedController();
    // Rounds to the nearest slot: with w = 375, x = 560 gives 1.49, which is slot 1 (back to
    // current), and x = 570 gives 1.52, which is slot 2.
    const int landed = int(std::clamp<CGFloat>(std::round(scrollView_->contentOffset().x / w), 0, 2));
    auto previous = pages_[current];
    // Resting on the current slot, or on a slot with no page, is a cancelled swipe. The delegate
    // hears completed = false only if a neighbour had started to show.
    if (landed == current || !pages_[landed]) {
        const bool began = incoming_ >= 0;
        if (began) hideSlot(incoming_);
        incoming_ = -1;
        recentre();
        if (began) {
            if (auto d = delegate()) d->didFinishAnimating(*this, true, {previous}, false);
        }
        return;
    }
    shiftTo(landed);
    // previous was captured before shiftTo replaced the current page.
    if (auto d = delegate()) d->didFinishAnimating(*this, true, {previous}, true);
}

// ---- Programmatic

void UIPageViewController::setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& pages,
                                              UIPageViewControllerNavigationDirection direction,
                                              bool animated, std::function<void(bool finished)> completion) {
    // Only the first controller is used, and a null first entry counts as empty.
    if (pages.empty() || !pages.front()) {
        if (completion) completion(false);
        return;
    }
    auto self = sharedController();
    loadViewIfNeeded();
    // An animated set still running is completed first, so its completion receives true before
    // this set starts.
    if (programmatic_) finishProgrammatic();
    auto page = pages.front();
    auto old = pages_[current];
    if (incoming_ >= 0 && !programmatic_) {
        // A swipe in progress gives way.
        hideSlot(incoming_);
        incoming_ = -1;
    }
    // Swaps at once without animation when there is no old page, the page is already current, or
    // the view has no width yet.
    if (!animated || !old || old == page || pageWidth() <= 0) {
        if (old != page) {
            const bool onScreen = isOnScreen();
            for (int slot : {int(before), int(after)}) {
                if (shown_[slot]) uninstall(pages_[slot]);
                shown_[slot] = false;
                pages_[slot].reset();
            }
            // Appearance order is old will-disappear, new will-appear, then both did calls, none
            // animated.
            if (old && onScreen) old->beginAppearanceTransition(false, false);
            pages_[current] = page;
            install(page, current);
            shown_[current] = true;
            if (onScreen) page->beginAppearanceTransition(true, false);
            uninstall(old);
            if (old && onScreen) old->endAppearanceTransition();
            if (onScreen) page->endAppearanceTransition();
        }
        // Even when the page is unchanged, the neighbours are asked again and the offset is
        // re-centred.
        askNeighbours();
        recentre();
        if (completion) completion(true);
        return;
    }
    // forward uses the after slot, so the page slides in from the right.
    const int slot = direction == UIPageViewControllerNavigationDirection::forward ? int(after) : int(before);
    // A different page already shown in that slot is taken out first; the data source's neighbour
    // is overwritten for this transition.
    if (shown_[slot] && pages_[slot] != page) {
        uninstall(pages_[slot]);
        shown_[slot] = false;
    }
    pages_[slot] = page;
    // Updating the inset lets the scroll view reach the slot the page now fills.
    updateLimits();
    programmatic_ = true;
    incoming_ = slot;
    completion_ = std::move(completion);
    showSlot(slot);
    // Slot 2 at width 375 scrolls to 750, and scrollViewDidEndScrollingAnimation then calls
    // finishProgrammatic.
    scrollView_->setContentOffset(CGPoint(slot * pageWidth(), 0), true);
}

void UIPageViewController::finishProgrammatic() {
    if (!programmatic_) return;
    auto self = sharedController();
    // Cleared first, so a nested call to finishProgrammatic returns at once.
    programmatic_ = false;
    shiftTo(incoming_);
    // The completion is moved out and the member cleared before it runs, so a completion that
    // starts another animated set can store its own without it being overwritten or run twice.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(true);
}
