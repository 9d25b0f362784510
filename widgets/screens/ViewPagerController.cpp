/*
 * Builds a tab strip (a horizontal scroll view of TabViews) and a horizontal page view controller
 * inside the root view, and keeps the selected tab and the shown page in step. Tabs and pages are
 * made on demand from the data source and cached by index in tabs_ and contents_, while options
 * and colours are asked of the delegate, clamped and cached in options_ and colours_ until
 * reloadData clears them. defaultSettings, run through pageViewController() from viewDidLoad, must
 * precede defaultSetup, which viewWillAppear runs once and reloadData runs again. A selection goes
 * through selectTabAtIndex, which scrolls the strip, sets the page, trims the page cache and tells
 * the delegate. The pager also stands in as the paging scroll view's delegate, so it can forward
 * those events and move the strip while a page is dragged.
 */
#include "widgets/screens/ViewPagerController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/NotFound.h"
#include "widgets/Palette.h"
#include "widgets/UIColorEquality.h"
#include "widgets/screens/TabView.h"
#include "widgets/screens/ViewPagerDataSource.h"

#include <algorithm>
#include <cmath>

namespace {

// A height of 0 leaves the strip with no height unless the delegate answers; storeOption also
// turns anything under 4 into 0.
constexpr double kPagerDefaultTabHeight = 0;
// Clamped by storeOption to the view width minus the tab width.
constexpr double kPagerDefaultTabOffset = 56;
// Clamped by storeOption to between 4 and the view width.
constexpr double kPagerDefaultTabWidth = 128;
// Any non-zero value puts the strip at the top in layoutSubviews.
constexpr double kPagerDefaultTabLocation = 1;
// Default for every yes/no option: off.
constexpr double kPagerDefaultFlag = 0;
// Only the strip's initial width; layoutSubviews later sets it to the full root width.
constexpr CGFloat kPagerStripWidthInset = 30;
// The page area keeps the height of a page under a 64-pt bar and a 40-pt
// strip whatever the real strip height; the page screens are laid out for it.
constexpr CGFloat kPagerContentBarAllowance = 64 + 40;
// Added to the top inset in layoutSubviews when the navigation bar is translucent.
constexpr CGFloat kPagerStatusBarHeight = 20;

// Defaults for the four numeric options; every other option falls to the flag default of 0.
double pagerOptionDefault(ViewPagerOption option) {
    switch (option) {
        case ViewPagerOption::tabHeight:
            return kPagerDefaultTabHeight;
        case ViewPagerOption::tabOffset:
            return kPagerDefaultTabOffset;
        case ViewPagerOption::tabWidth:
            return kPagerDefaultTabWidth;
        case ViewPagerOption::tabLocation:
            return kPagerDefaultTabLocation;
        default:
            return kPagerDefaultFlag;
    }
}

bool pagerKnownOption(ViewPagerOption option) {
    // Options are taken to be numbered from 0 up to fixLatterTabsPositions, the same order that
    // indexes options_, so anything above it counts as unknown.
    return quint64(option) <= quint64(ViewPagerOption::fixLatterTabsPositions);
}

// A direct subview by tag: a page's own views may use the same numbers.
std::shared_ptr<UIView> pagerSubviewWithTag(const UIView& root, int tag) {
    // Only the root's direct subviews are searched, so a tag reused deeper inside a page cannot be
    // mistaken for the strip or the page area.
    for (const auto& v : root.subviews()) {
        if (v->tag() == tag) return v;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ViewPagerController> ViewPagerController::create() {
    // The constructor is protected, and the pager has to be owned by a shared_ptr for sharedPager
    // (shared_from_this) to work.
    return std::shared_ptr<ViewPagerController>(new ViewPagerController());
}

ViewPagerController::ViewPagerController() = default;
ViewPagerController::~ViewPagerController() = default;

// ---- Creation

std::shared_ptr<UIPageViewController> ViewPagerController::pageViewController() {
    // Made once and then reused, so viewDidLoad, defaultSetup and setActiveContentIndex all reach
    // the same page controller.
    if (!pageViewController_) defaultSettings();
    return pageViewController_;
}

void ViewPagerController::defaultSettings() {
    pageViewController_ = UIPageViewController::create(UIPageViewControllerTransitionStyle::scroll,
                                                       UIPageViewControllerNavigationOrientation::horizontal);
    addChildViewController(pageViewController_);
    // The paging scroll view's own delegate keeps the page controller working;
    // the pager stands in front of it and passes every event on.
    auto pagerView = pageViewController_->view();
    // The paging scroll view is taken to be the first subview of the page controller's view; if it
    // is not a UIScrollView, no scroll events reach the pager and the strip does not follow drags.
    if (!pagerView->subviews().empty()) {
        if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(pagerView->subviews().front())) {
            actualDelegate_ = scroll->delegate();
            scroll->setDelegate(std::weak_ptr<UIScrollViewDelegate>(sharedPager()));
        }
    }
    // Passed as weak pointers, so the page controller does not own the pager.
    pageViewController_->setDataSource(std::weak_ptr<UIPageViewControllerDataSource>(sharedPager()));
    pageViewController_->setDelegate(std::weak_ptr<UIPageViewControllerDelegate>(sharedPager()));
    // Both flags are cleared so the next viewWillAppear runs defaultSetup on the fresh page
    // controller.
    animatingToTab_ = false;
    defaultSetupDone_ = false;
}

void ViewPagerController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Ensures the page controller and its delegate wiring exist before the first defaultSetup
    // needs them.
    pageViewController();
}

void ViewPagerController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Builds tabs and pages only once; later appearances keep what is there until reloadData.
    if (!defaultSetupDone_) {
        defaultSetup();
        layoutSubviews();
    }
}

void ViewPagerController::viewWillLayoutSubviews() {
    BaseViewController::viewWillLayoutSubviews();
    // Every layout pass repositions the strip and the page area for the current bars and bounds.
    layoutSubviews();
}

void ViewPagerController::didRotateFromInterfaceOrientation() {
    layoutSubviews();
    // Reselecting the same tab scrolls the strip so the active tab sits where it belongs in the
    // new geometry.
    setActiveTabIndex(activeTabIndex_);
}

// ---- Options

float ViewPagerController::tabHeight() {
    return option(ViewPagerOption::tabHeight);
}
float ViewPagerController::tabOffset() {
    return option(ViewPagerOption::tabOffset);
}
float ViewPagerController::tabWidth() {
    return option(ViewPagerOption::tabWidth);
}
float ViewPagerController::tabLocation() {
    return option(ViewPagerOption::tabLocation);
}
float ViewPagerController::startFromSecondTab() {
    return option(ViewPagerOption::startFromSecondTab);
}
float ViewPagerController::centerCurrentTab() {
    return option(ViewPagerOption::centerCurrentTab);
}
float ViewPagerController::fixFormerTabsPositions() {
    return option(ViewPagerOption::fixFormerTabsPositions);
}
float ViewPagerController::fixLatterTabsPositions() {
    return option(ViewPagerOption::fixLatterTabsPositions);
}

double ViewPagerController::valueForOption(ViewPagerOption option) {
    // An unknown option returns 0 without touching the cache; a known one is asked of the delegate
    // on first read.
    return pagerKnownOption(option) ? double(this->option(option)) : 0.0;
}

float ViewPagerController::option(ViewPagerOption option) {
    const auto i = std::size_t(option);
    // The first read asks the delegate with the built-in default, and later reads return the
    // cached value until reloadData or setNeedsReloadOptions clears or replaces it.
    if (!options_[i]) askOption(option, pagerOptionDefault(option));
    return *options_[i];
}

float ViewPagerController::askOption(ViewPagerOption option, double defaultValue) {
    double value = defaultValue;
    if (auto d = delegate()) {
        // An empty answer keeps the default; either way the value goes through storeOption's
        // clamping.
        if (auto answer = d->viewPagerValueForOption(*this, option, defaultValue)) value = *answer;
    }
    storeOption(option, value);
    return *options_[std::size_t(option)];
}

void ViewPagerController::storeOption(ViewPagerOption option, double value) {
    const CGSize size = view()->bounds().size;
    switch (option) {
        case ViewPagerOption::tabHeight:
            // For example, 3 becomes 0 and hides the strip, while 44 on a view 600 high is kept.
            if (value < 4)
                value = 0;
            else if (value > size.height)
                value = size.height;
            break;
        case ViewPagerOption::tabOffset: {
            // This reads the width option first, asking for it if needed, so the offset's bound
            // depends on it: in a view 375 wide with width 128, the offset is capped at 247 and
            // the default 56 is kept.
            const double most = size.width - tabWidth();
            if (value < 0)
                value = 0;
            else if (value > most)
                value = most;
            break;
        }
        case ViewPagerOption::tabWidth:
            if (value < 4)
                value = 4;
            else if (value > size.width)
                value = size.width;
            break;
        default:
            // Yes/no options: anything but 0 means yes.
            value = value != 0 ? 1 : 0;
            break;
    }
    // Kept as single precision, so getters return the float form of the clamped value.
    options_[std::size_t(option)] = float(value);
}

// ---- Colours

UIColor ViewPagerController::indicatorColor() {
    return colour(ViewPagerComponent::indicator);
}
UIColor ViewPagerController::tabsViewBackgroundColor() {
    return colour(ViewPagerComponent::tabsView);
}
UIColor ViewPagerController::contentViewBackgroundColor() {
    return colour(ViewPagerComponent::content);
}

UIColor ViewPagerController::defaultColour(ViewPagerComponent component) {
    switch (component) {
        case ViewPagerComponent::indicator:
            return palette::pagerIndicator();
        case ViewPagerComponent::tabsView:
            return palette::pagerStrip();
        case ViewPagerComponent::content:
            return palette::pagerContent();
    }
    return palette::clear();
}

UIColor ViewPagerController::colorForComponent(ViewPagerComponent component) {
    // Components at or past the colour count get clear without asking the delegate or reading the
    // cache.
    if (quint64(component) >= quint64(kColourCount)) return palette::clear();
    return colour(component);
}

UIColor ViewPagerController::colour(ViewPagerComponent component) {
    auto& cached = colours_[std::size_t(component)];
    // The delegate is asked once per component with the palette default; its answer, or that
    // default, stays cached until reloadData or setNeedsReloadColors.
    if (!cached) {
        UIColor value = defaultColour(component);
        if (auto d = delegate()) {
            if (auto answer = d->viewPagerColorForComponent(*this, component, value)) value = *answer;
        }
        cached = value;
    }
    return *cached;
}

// ---- Setup

void ViewPagerController::reloadData() {
    // Emptying both caches makes the following setup ask the delegate again, with the current
    // bounds as clamps.
    for (auto& o : options_) o.reset();
    for (auto& c : colours_) c.reset();
    defaultSetup();
    layoutSubviews();
}

void ViewPagerController::defaultSetup() {
    auto self = sharedPager();
    auto root = view();
    auto pager = pageViewController();
    // Old tab views leave the strip; the cached pages are dropped from contents_ only, and the
    // page controller keeps showing its page until setActiveContentIndex replaces it.
    for (auto& tab : tabs_) {
        if (tab) tab->removeFromSuperview();
    }
    if (tabsView_) tabsView_->setContentSize(CGSize());
    tabs_.clear();
    contents_.clear();

    auto source = dataSource();
    // With no data source there are zero tabs, so every look-up returns null.
    tabCount_ = source ? source->numberOfTabsForViewPager(*this) : 0;
    // Null slots for each index, filled on demand by tabViewAtIndex and viewControllerAtIndex.
    tabs_.assign(tabCount_, nullptr);
    contents_.assign(tabCount_, nullptr);

    // On a reload the existing strip is found by tag and reused as it is, and toolView_ keeps the
    // strip made first.
    if (auto strip = std::dynamic_pointer_cast<UIScrollView>(pagerSubviewWithTag(*root, kTabsViewTag))) {
        tabsView_ = strip;
    } else {
        auto made =
            UIScrollView::create(CGRect(0, 0, root->frame().size.width - kPagerStripWidthInset, tabHeight()));
        made->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
        made->setBackgroundColor(tabsViewBackgroundColor());
        made->setShowsHorizontalScrollIndicator(false);
        made->setShowsVerticalScrollIndicator(false);
        made->setTag(kTabsViewTag);
        tabsView_ = made;
        toolView_ = made;
        // Index 0 puts the strip behind the root's other subviews; the page area inserted at 0
        // later goes behind the strip.
        root->insertSubview(made, 0);
    }

    for (quint64 i = 0; i < tabCount_; ++i) {
        // Creates each tab now, asking the data source for its content view.
        auto tab = tabViewAtIndex(i);
        if (!tab) continue;
        tabsView_->addSubview(tab);
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget(
            std::weak_ptr<const void>(self),
            weakGuard(self, [this](UIGestureRecognizer& recognizer) { handleTapGesture(recognizer); }));
        tab->addGestureRecognizer(tap);
    }
    // The trailing space of the last option is added here as well as on a
    // re-read, so the strip is the same however its options arrived.
    placeTabs(true);

    // The page area is reused when already present; otherwise the page controller's view fills the
    // root, and didMoveToParentViewController completes the containment that defaultSettings began
    // with addChildViewController.
    if (auto found = pagerSubviewWithTag(*root, kContentViewTag)) {
        contentView_ = found;
    } else {
        auto pages = pager->view();
        pages->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        pages->setBackgroundColor(contentViewBackgroundColor());
        pages->setFrame(root->bounds());
        pages->setTag(kContentViewTag);
        contentView_ = pages;
        containerView_ = pages;
        root->insertSubview(pages, 0);
        pager->didMoveToParentViewController(this);
    }

    // startFromSecondTab is stored as 0 or 1, so the first selection is index 0 or 1; index 1 with
    // a single tab is out of range and ignored. Either way, the delegate is told with didSwipe
    // false.
    selectTabAtIndex(quint64(startFromSecondTab()), false);
    // Set after the first selection, so viewWillAppear does not build everything again.
    defaultSetupDone_ = true;
}

CGFloat ViewPagerController::tabsStartX() {
    // Without fixFormerTabsPositions the first tab sits at the strip's left edge. With it, the
    // first tab sits at the offset, or when centring in the middle: a 345 strip and 128 tabs give
    // 108.5.
    if (fixFormerTabsPositions() == 0) return 0;
    const CGFloat stripWidth = tabsView_ ? tabsView_->frame().size.width : 0;
    return centerCurrentTab() != 0 ? (stripWidth - tabWidth()) / 2 : CGFloat(tabOffset());
}

// Tabs are laid edge to edge at the tab width, each keeping its own y and height; three tabs of
// 128 from x 0 end at 384.
void ViewPagerController::placeTabs(bool trailingSpace) {
    if (!tabsView_) return;
    CGFloat x = tabsStartX();
    const CGFloat width = tabWidth();
    for (auto& tab : tabs_) {
        if (!tab) continue;
        const CGRect f = tab->frame();
        tab->setFrame(CGRect(x, f.origin.y, width, f.size.height));
        x += width;
    }
    if (trailingSpace && fixLatterTabsPositions() != 0) {
        const CGFloat stripWidth = tabsView_->frame().size.width;
        // This space lets the last tab scroll to the same place as the others: a 375 strip, 128
        // tabs and offset 56 add 191 without centring.
        x += centerCurrentTab() != 0 ? (stripWidth - width) / 2 : stripWidth - width - tabOffset();
    }
    // The strip's scrollable height is the tabHeight option.
    tabsView_->setContentSize(CGSize(x, tabHeight()));
}

void ViewPagerController::setNeedsReloadOptions() {
    auto d = delegate();
    if (!d) return;
    auto width = d->viewPagerValueForOption(*this, ViewPagerOption::tabWidth, kPagerDefaultTabWidth);
    // A delegate that does not answer the width stops the re-read, and every cached option stays.
    if (!width) return;
    // The width is stored first because the offset's clamp reads tabWidth(). Height, location and
    // startFromSecondTab keep their cached values.
    storeOption(ViewPagerOption::tabWidth, *width);
    askOption(ViewPagerOption::tabOffset, kPagerDefaultTabOffset);
    askOption(ViewPagerOption::centerCurrentTab, kPagerDefaultFlag);
    askOption(ViewPagerOption::fixFormerTabsPositions, kPagerDefaultFlag);
    askOption(ViewPagerOption::fixLatterTabsPositions, kPagerDefaultFlag);
    // Moves and resizes the tab views already built to the new width and offset.
    placeTabs(true);
}

void ViewPagerController::setNeedsReloadColors() {
    auto d = delegate();
    if (!d) return;
    for (int i = 0; i < kColourCount; ++i) {
        const auto component = ViewPagerComponent(i);
        const UIColor fallback = defaultColour(component);
        auto answer = d->viewPagerColorForComponent(*this, component, fallback);
        if (i == 0 && !answer) return;  // the delegate does not give colours
        const UIColor value = answer ? *answer : fallback;
        // Comparing against colour() fills the cache if empty; an unchanged colour is neither
        // stored again nor pushed to views.
        if (UIColorEquality::isEqualToColor(value, colour(component))) continue;
        // The cache is updated first so later reads agree with what the views show.
        colours_[i] = value;
        switch (component) {
            case ViewPagerComponent::indicator:
                // Only tabs already built get the new indicator; tabs made later take it from
                // indicatorColor().
                for (auto& tab : tabs_) {
                    if (tab) tab->setIndicatorColor(value);
                }
                break;
            case ViewPagerComponent::tabsView:
                if (tabsView_) tabsView_->setBackgroundColor(value);
                break;
            case ViewPagerComponent::content:
                if (contentView_) contentView_->setBackgroundColor(value);
                break;
        }
    }
}

// ---- Look-ups

std::shared_ptr<TabView> ViewPagerController::tabViewAtIndex(quint64 index) {
    // Out of range, or before defaultSetup has sized the vectors, gives null.
    if (index >= tabCount_ || index >= tabs_.size()) return nullptr;
    if (!tabs_[index]) {
        // Sized from the current width and height options; clipping keeps the content view inside
        // the tab.
        auto tab = TabView::create(CGRect(0, 0, tabWidth(), tabHeight()));
        tab->setClipsToBounds(true);
        tab->setIndicatorColor(indicatorColor());
        if (auto source = dataSource()) {
            if (auto content = source->viewPagerViewForTab(*this, index)) {
                content->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                             UIViewAutoresizing::flexibleHeight);
                tab->addSubview(content);
                const CGSize size = tab->bounds().size;
                // Centred once; the autoresizing mask keeps it following the tab's later size
                // changes. With no content view the tab shows only its lines.
                content->setCenter(CGPoint(size.width / 2, size.height / 2));
            }
        }
        tabs_[index] = tab;
    }
    return tabs_[index];
}

quint64 ViewPagerController::indexForTabView(const UIView* view) const {
    // Matched by pointer identity against the built tabs; a view that is not a tab gives
    // NSNotFound.
    if (!view) return quint64(NSNotFound);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i].get() == view) return i;
    }
    return quint64(NSNotFound);
}

std::shared_ptr<UIViewController> ViewPagerController::viewControllerAtIndex(quint64 index) {
    if (index >= tabCount_ || index >= contents_.size()) return nullptr;
    if (!contents_[index]) {
        std::shared_ptr<UIViewController> page;
        auto source = dataSource();
        // The data source's controller answer wins. Without one, a plain view answer is wrapped in
        // a new controller, and with neither (or with no data source) the page is an empty
        // controller.
        auto answered = source ? source->viewPagerContentViewControllerForTab(*this, index) : std::nullopt;
        if (answered) {
            page = *answered;  // null: nothing cached, the selection shows a blank page
        } else if (auto plain = source ? source->viewPagerContentViewForTab(*this, index) : std::nullopt) {
            page = UIViewController::create();
            // A null view answer still gets an empty view, sized to the page area found by tag or
            // else to the root.
            auto pageView = *plain ? *plain : UIView::create();
            auto area = pagerSubviewWithTag(*view(), kContentViewTag);
            pageView->setFrame(area ? area->bounds() : view()->bounds());
            page->setView(pageView);
        } else {
            page = UIViewController::create();
        }
        contents_[index] = page;
    }
    return contents_[index];
}

// Reads only the cache, so the deferred re-set in setActiveContentIndex can check its page is
// still the cached one without creating pages.
std::shared_ptr<UIViewController> ViewPagerController::cachedViewControllerAtIndex(quint64 index) const {
    return index < contents_.size() ? contents_[index] : nullptr;
}

quint64 ViewPagerController::indexForViewController(const UIViewController* controller) const {
    // Pages dropped from the cache by trimContents are no longer found and give NSNotFound.
    if (!controller) return quint64(NSNotFound);
    for (std::size_t i = 0; i < contents_.size(); ++i) {
        if (contents_[i].get() == controller) return i;
    }
    return quint64(NSNotFound);
}

// ---- Layout

void ViewPagerController::layoutSubviews() {
    // viewIfLoaded keeps layout from loading the view; before it loads, nothing moves.
    auto root = viewIfLoaded();
    if (!root) return;
    CGFloat top = 0;
    if (UINavigationController* nav = navigationController()) {
        UINavigationBar* bar = nav->navigationBar();
        if (bar && bar->isTranslucent()) {
            // A hidden translucent bar leaves room for the status bar (20); a 44-pt bar shown
            // gives 64. An opaque bar leaves the inset at 0.
            top = nav->isNavigationBarHidden() ? kPagerStatusBarHeight
                                               : bar->frame().size.height + kPagerStatusBarHeight;
        }
    }
    const CGSize size = root->bounds().size;
    const bool atTop = tabLocation() != 0;
    const CGFloat stripHeight = tabHeight();
    if (tabsView_) {
        // At the top the strip starts at the inset; at the bottom it sits flush with the root's
        // lower edge.
        tabsView_->setFrame(CGRect(0, atTop ? top : size.height - stripHeight, size.width, stripHeight));
    }
    if (contentView_) {
        // Derived from the screen, not the root: a 667-high screen gives a 563-high page area
        // whatever the real bars.
        const CGFloat height = UIScreen::mainScreen().bounds().size.height - kPagerContentBarAllowance;
        const CGFloat stripBelowBar = tabsView_ ? tabsView_->frame().size.height : stripHeight;
        // With the strip on top the pages start below it (64 + 40 = 104); with it at the bottom
        // they start at the inset.
        contentView_->setFrame(CGRect(0, atTop ? top + stripBelowBar : top, size.width, height));
    }
}

// ---- Selecting

void ViewPagerController::selectTabAtIndex(quint64 index, bool didSwipe) {
    if (index >= tabCount_) return;
    auto self = sharedPager();
    // Keeps scrollViewDidScroll from moving the strip while the page transition runs; the
    // transition's completion clears it.
    animatingToTab_ = true;
    // Taken before setActiveTabIndex overwrites it, so the delegate hears both the new and the
    // previous index.
    const quint64 previous = activeTabIndex_;
    setActiveTabIndex(index);
    setActiveContentIndex(index);
    notifyTabChange(index, previous, didSwipe);
}

CGFloat ViewPagerController::stripXForCentring(CGFloat tabX) {
    const CGFloat stripWidth = tabsView_->frame().size.width;
    // Strip x that puts the tab's centre mid-strip: tab at 256, width 128, strip 375 gives 132.5,
    // then kept within 0 and content width minus strip width; showStripRect clamps again.
    CGFloat x = tabX + tabWidth() / 2.0 - stripWidth / 2;
    if (x < 0) x = 0;
    const CGFloat contentWidth = tabsView_->contentSize().width;
    if (x + stripWidth > contentWidth) x = contentWidth - stripWidth;
    return x;
}

void ViewPagerController::setActiveTabIndex(quint64 index) {
    // The old tab is deselected first, so reselecting the same index leaves it selected.
    if (auto old = tabViewAtIndex(activeTabIndex_)) old->setSelected(false);
    auto tab = tabViewAtIndex(index);
    if (tab) tab->setSelected(true);
    // Updated even when no tab exists at the index, so a later rotation or tap compares against
    // it.
    activeTabIndex_ = index;
    if (!tab || !tabsView_) return;
    const CGRect f = tab->frame();
    // Without centring the tab is brought to the offset from the left edge: a tab at 256 with
    // offset 56 gives 200.
    const CGFloat x = centerCurrentTab() != 0 ? stripXForCentring(f.origin.x) : f.origin.x - tabOffset();
    showStripRect(CGRect(x, f.origin.y, tabsView_->frame().size.width, f.size.height), true);
}

void ViewPagerController::showStripRect(const CGRect& rect, bool animated) {
    const CGPoint offset = tabsView_->contentOffset();
    const CGFloat width = tabsView_->bounds().size.width;
    CGFloat x = offset.x;
    // The rect is as wide as the strip, so this branch usually decides and the offset becomes the
    // rect's x.
    if (rect.size.width >= width || rect.origin.x < x) {
        x = rect.origin.x;
    } else if (rect.maxX() > x + width) {
        x = rect.maxX() - width;
    }
    // The upper bound is never below the lower one, so a short strip stays at its minimum; x 200
    // with a maximum of 100 gives 100.
    x = std::clamp(x, tabsView_->minContentOffset().x,
                   std::max(tabsView_->minContentOffset().x, tabsView_->maxContentOffset().x));
    if (x != offset.x) tabsView_->setContentOffset(CGPoint(x, offset.y), animated);
}

void ViewPagerController::setActiveContentIndex(quint64 index) {
    auto pager = pageViewController();
    auto page = viewControllerAtIndex(index);
    // A missing page is stood in by a clear, uncached controller, so the page controller always
    // gets one page.
    if (!page) {
        page = UIViewController::create();
        page->view()->setBackgroundColor(palette::clear());
    }
    const quint64 old = activeContentIndex_;
    // The first selection (index 0 at setup, since activeContentIndex_ starts at 0) takes this
    // unanimated path.
    if (index == old) {
        pager->setViewControllers({page}, UIPageViewControllerNavigationDirection::forward, false,
                                  weakGuard(sharedPager(), [this](bool) { animatingToTab_ = false; }));
    } else {
        const auto direction = index < old ? UIPageViewControllerNavigationDirection::reverse
                                           : UIPageViewControllerNavigationDirection::forward;
        // The distance is computed in the larger-minus-smaller order, so unsigned subtraction
        // cannot wrap.
        const bool neighbour = (index > old ? index - old : old - index) == 1;
        if (neighbour) {
            pager->setViewControllers({page}, direction, true,
                                      weakGuard(sharedPager(), [this](bool) { animatingToTab_ = false; }));
        } else {
            // The page controller would keep the pages passed on the way as
            // neighbours; setting the page once more drops them.
            std::weak_ptr<UIPageViewController> weakPager = pager;
            pager->setViewControllers(
                {page}, direction, true,
                weakGuard(sharedPager(), [this, weakPager, page, direction, index](bool) {
                    animatingToTab_ = false;
                    // Deferred to the main queue so the unanimated re-set runs after this
                    // completion has returned.
                    MainQueue::async(weakGuard(sharedPager(), [this, weakPager, page, direction, index] {
                        auto p = weakPager.lock();
                        if (!p) return;
                        // A later selection or a reload has moved on (its
                        // transition may still be running, with this page
                        // current until it lands): leave its page alone.
                        if (activeContentIndex_ != index || cachedViewControllerAtIndex(index) != page)
                            return;
                        const auto shown = p->viewControllers();
                        if (shown.empty() || shown.front() != page) return;
                        // Unanimated, so nothing visible moves; only the page controller's
                        // remembered neighbours change.
                        p->setViewControllers({page}, direction, false);
                    }));
                }));
        }
    }
    // Trimming uses the index the pager was leaving before it is overwritten.
    trimContents(old, index);
    activeContentIndex_ = index;
}

void ViewPagerController::trimContents(quint64 old, quint64 index) {
    auto drop = [this](quint64 i) {
        if (i < contents_.size()) contents_[i] = nullptr;
    };
    // Old's left neighbour is dropped unless it is the new page; old 0 has none, which also avoids
    // unsigned wrap.
    if (old != index && old != 0 && old - 1 != index) drop(old - 1);
    const quint64 distance = index > old ? index - old : old - index;
    // The old page is kept only for a one-step move, where it stays a neighbour: 2 to 3 keeps 2,
    // while 2 to 5 drops 1, 2 and 3.
    if (distance > 1) drop(old);
    // Equal indices drop nothing, since each rule excludes old == index.
    if (old + 1 < tabCount_ && old != index && old + 1 != index) drop(old + 1);
}

void ViewPagerController::notifyTabChange(quint64 index, quint64 fromIndex, bool didSwipe) {
    auto d = delegate();
    if (!d) return;
    // The three callbacks are given in order: index only, with the previous index, and with the
    // swipe flag.
    delegate_answer::sendFirstImplemented(
        [&] { return d->viewPagerDidChangeTab(*this, index); },
        [&] { return d->viewPagerDidChangeTabFrom(*this, index, fromIndex); },
        [&] { return d->viewPagerDidChangeTabSwiped(*this, index, fromIndex, didSwipe); });
}

void ViewPagerController::handleTapGesture(UIGestureRecognizer& recognizer) {
    const quint64 index = indexForTabView(recognizer.view());
    // A tap on the already active tab changes nothing and tells the delegate nothing.
    if (index != quint64(NSNotFound) && index != activeTabIndex_) selectTabAtIndex(index, false);
}

// ---- Page view controller

std::shared_ptr<UIViewController> ViewPagerController::viewControllerBeforeViewController(
    UIPageViewController&, UIViewController& page) {
    const quint64 index = indexForViewController(&page);
    // Before the first page, or for a page not in the cache, there is no neighbour, so the swipe
    // stops.
    if (index == quint64(NSNotFound) || index == 0) return nullptr;
    return viewControllerAtIndex(index - 1);
}

std::shared_ptr<UIViewController> ViewPagerController::viewControllerAfterViewController(
    UIPageViewController&, UIViewController& page) {
    const quint64 index = indexForViewController(&page);
    if (index == quint64(NSNotFound)) return nullptr;
    // Past the last index viewControllerAtIndex returns null, which ends the range on that side.
    return viewControllerAtIndex(index + 1);
}

Implemented ViewPagerController::didFinishAnimating(UIPageViewController& pager, bool,
                                                    const std::vector<std::shared_ptr<UIViewController>>&,
                                                    bool) {
    // Also when the swipe went back: the delegate hears the unchanged index.
    const auto shown = pager.viewControllers();
    // A shown page missing from the cache gives NSNotFound, which selectTabAtIndex ignores as
    // above the tab count.
    if (!shown.empty()) selectTabAtIndex(indexForViewController(shown.front().get()), true);
    return Implemented::yes;
}

// ---- Scroll events of the paging view

Implemented ViewPagerController::scrollViewDidScroll(UIScrollView& scrollView) {
    auto self = sharedPager();
    // The page controller's own scroll handling runs first, so paging works whatever the strip
    // does.
    if (auto actual = actualDelegate()) actual->scrollViewDidScroll(scrollView);
    // Skipped while a selection animates, and before the strip exists.
    if (animatingToTab_ || !tabsView_) return Implemented::yes;
    auto tab = tabViewAtIndex(activeTabIndex_);
    const CGFloat pageWidth = scrollView.bounds().size.width;
    if (!tab || pageWidth <= 0) return Implemented::yes;
    // -1 ... 1 while a page is dragged towards the previous or next one.
    const CGFloat progress = scrollView.contentOffset().x / pageWidth - 1;
    const CGRect f = tab->frame();
    // The strip moves in proportion to the drag: offset at 1.5 page widths gives 0.5, so a tab at
    // 256 and 128 wide gives 320, and with offset 56 and no centring x is 264.
    const CGFloat d = f.origin.x + progress * tabWidth();
    const CGFloat x = centerCurrentTab() != 0 ? stripXForCentring(d) : d - tabOffset();
    // Not animated, so the strip tracks the finger step by step.
    showStripRect(CGRect(x, f.origin.y, tabsView_->frame().size.width, f.size.height), false);
    return Implemented::yes;
}

Implemented ViewPagerController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    // This and the remaining scroll events only forward to the page controller's own delegate when
    // it still exists, and report themselves implemented.
    if (auto actual = actualDelegate()) actual->scrollViewWillBeginDragging(scrollView);
    return Implemented::yes;
}

Implemented ViewPagerController::scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint velocity,
                                                           CGPoint* targetContentOffset) {
    if (auto actual = actualDelegate())
        actual->scrollViewWillEndDragging(scrollView, velocity, targetContentOffset);
    return Implemented::yes;
}

Implemented ViewPagerController::scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) {
    if (auto actual = actualDelegate()) actual->scrollViewDidEndDragging(scrollView, decelerate);
    return Implemented::yes;
}

Implemented ViewPagerController::scrollViewWillBeginDecelerating(UIScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->scrollViewWillBeginDecelerating(scrollView);
    return Implemented::yes;
}

Implemented ViewPagerController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->scrollViewDidEndDecelerating(scrollView);
    return Implemented::yes;
}

Implemented ViewPagerController::scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {
    if (auto actual = actualDelegate()) actual->scrollViewDidEndScrollingAnimation(scrollView);
    return Implemented::yes;
}
