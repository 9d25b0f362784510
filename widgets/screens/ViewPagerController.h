#pragma once
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIScrollView.h"
#include "shell/bases/BaseViewController.h"
#include "widgets/screens/ViewPagerDelegate.h"

#include <QtCore/QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class TabView;
class UIGestureRecognizer;
class ViewPagerDataSource;

// The base of the screens that page between content screens under a strip
// of tabs (home feeds, rankings, search results). The screen names itself
// data source and delegate; the pager builds the strip and a horizontal page
// view controller when first shown and keeps them in step on taps and
// swipes. Only the pages around the current one stay cached.
//
// Options and colours are asked of the delegate once and cached (bounded to
// the view) until reloadData; setNeedsReloadOptions re-asks the five that
// place the tabs, setNeedsReloadColors the three colours.
class ViewPagerController : public BaseViewController,
                            public UIPageViewControllerDataSource,
                            public UIPageViewControllerDelegate,
                            public UIScrollViewDelegate {
public:
    static std::shared_ptr<ViewPagerController> create();
    ~ViewPagerController() override;

    std::shared_ptr<ViewPagerController> sharedPager() {
        return std::static_pointer_cast<ViewPagerController>(shared_from_this());
    }

    // Tags by which the strip and the page area are found again on reload.
    static constexpr int kTabsViewTag = 38;
    static constexpr int kContentViewTag = 34;

    // ---- Data source and delegate (weak).
    std::shared_ptr<ViewPagerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<ViewPagerDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<ViewPagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ViewPagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- Options (single precision once stored) and colours.
    float tabHeight();
    float tabOffset();
    float tabWidth();
    float tabLocation();  // 1 top, 0 bottom
    float startFromSecondTab();
    float centerCurrentTab();
    float fixFormerTabsPositions();
    float fixLatterTabsPositions();
    UIColor indicatorColor();
    UIColor tabsViewBackgroundColor();
    UIColor contentViewBackgroundColor();
    // The current value; an unknown option gives 0.
    double valueForOption(ViewPagerOption option);
    // The current colour; an unknown component gives clear.
    UIColor colorForComponent(ViewPagerComponent component);

    // ---- Operations.
    // Forgets every option and colour and builds tabs and pages again.
    void reloadData();
    void selectTabAtIndex(quint64 index) { selectTabAtIndex(index, false); }
    // An index at or above the tab count is ignored.
    void selectTabAtIndex(quint64 index, bool didSwipe);
    // Re-asks tab width, offset, centring and the two fix options (only of a
    // delegate that answers options) and places the tabs again.
    void setNeedsReloadOptions();
    // Re-asks the colours and applies those that changed.
    void setNeedsReloadColors();

    // ---- Look-ups: built on demand; NSNotFound for the reverse ones.
    std::shared_ptr<TabView> tabViewAtIndex(quint64 index);
    quint64 indexForTabView(const UIView* view) const;
    std::shared_ptr<UIViewController> viewControllerAtIndex(quint64 index);
    quint64 indexForViewController(const UIViewController* controller) const;
    // The cached page, without asking the data source; null when none.
    std::shared_ptr<UIViewController> cachedViewControllerAtIndex(quint64 index) const;

    // ---- State.
    quint64 tabCount() const { return tabCount_; }
    quint64 activeTabIndex() const { return activeTabIndex_; }
    quint64 activeContentIndex() const { return activeContentIndex_; }
    bool isAnimatingToTab() const { return animatingToTab_; }
    bool isDefaultSetupDone() const { return defaultSetupDone_; }
    std::shared_ptr<UIScrollView> tabsView() const { return tabsView_; }
    std::shared_ptr<UIView> toolView() const { return toolView_; }
    std::shared_ptr<UIView> contentView() const { return contentView_; }
    std::shared_ptr<UIView> containerView() const { return containerView_; }
    // Made on first read, with the pager as its data source and delegate and
    // as its paging scroll view's delegate.
    std::shared_ptr<UIPageViewController> pageViewController();
    // The paging scroll view's own delegate, which scroll events are passed to.
    std::shared_ptr<UIScrollViewDelegate> actualDelegate() const { return actualDelegate_.lock(); }
    void setActualDelegate(std::weak_ptr<UIScrollViewDelegate> actual) {
        actualDelegate_ = std::move(actual);
    }
    // Kept for a screen that wants them; the pager itself never reads either.
    // The top container is held strongly, the content delegate weakly.
    std::shared_ptr<UIView> topContainerView() const { return topContainerView_; }
    void setTopContainerView(std::shared_ptr<UIView> view) { topContainerView_ = std::move(view); }
    std::shared_ptr<UIScrollViewDelegate> contentDelegate() const { return contentDelegate_.lock(); }
    void setContentDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) {
        contentDelegate_ = std::move(delegate);
    }

    // ---- Life cycle and layout.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    // The phone stays portrait, so nothing calls this; kept for a rotation.
    void didRotateFromInterfaceOrientation();
    // Places the strip under the bars (top or bottom) and the page area.
    void layoutSubviews();

    // ---- Page view controller.
    std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController&,
                                                                         UIViewController& page) override;
    std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController&,
                                                                        UIViewController& page) override;
    Implemented didFinishAnimating(UIPageViewController&, bool finished,
                                   const std::vector<std::shared_ptr<UIViewController>>& previous,
                                   bool completed) override;

    // ---- The paging scroll view's events, passed on to actualDelegate. Our
    // scroll views neither zoom nor scroll to the top on a status bar tap, so
    // scrollViewShouldScrollToTop, scrollViewDidScrollToTop,
    // viewForZoomingInScrollView, scrollViewWillBeginZooming,
    // scrollViewDidEndZooming and scrollViewDidZoom have nothing to pass.
    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    Implemented scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint velocity,
                                          CGPoint* targetContentOffset) override;
    Implemented scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;
    Implemented scrollViewWillBeginDecelerating(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

protected:
    ViewPagerController();

private:
    static constexpr int kOptionCount = 8;
    static constexpr int kColourCount = 3;

    // What initWithNibName:bundle: and initWithCoder: ended in.
    void defaultSettings();
    void defaultSetup();
    float option(ViewPagerOption option);
    void storeOption(ViewPagerOption option, double value);
    float askOption(ViewPagerOption option, double defaultValue);
    UIColor colour(ViewPagerComponent component);
    static UIColor defaultColour(ViewPagerComponent component);
    CGFloat tabsStartX();
    void placeTabs(bool trailingSpace);
    void setActiveTabIndex(quint64 index);
    void setActiveContentIndex(quint64 index);
    void trimContents(quint64 oldIndex, quint64 newIndex);
    void notifyTabChange(quint64 index, quint64 fromIndex, bool didSwipe);
    void handleTapGesture(UIGestureRecognizer& recognizer);
    // Scrolls the strip the least needed to show `rect` (content
    // coordinates), within its scrollable range.
    void showStripRect(const CGRect& rect, bool animated);
    CGFloat stripXForCentring(CGFloat tabX);

    std::weak_ptr<ViewPagerDataSource> dataSource_;
    std::weak_ptr<ViewPagerDelegate> delegate_;
    std::optional<float> options_[kOptionCount];
    std::optional<UIColor> colours_[kColourCount];
    std::shared_ptr<UIScrollView> tabsView_;
    std::shared_ptr<UIView> toolView_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<UIPageViewController> pageViewController_;
    std::weak_ptr<UIScrollViewDelegate> actualDelegate_;
    std::shared_ptr<UIView> topContainerView_;
    std::weak_ptr<UIScrollViewDelegate> contentDelegate_;
    std::vector<std::shared_ptr<TabView>> tabs_;
    std::vector<std::shared_ptr<UIViewController>> contents_;
    quint64 tabCount_ = 0;
    quint64 activeTabIndex_ = 0;
    quint64 activeContentIndex_ = 0;
    bool animatingToTab_ = false;
    bool defaultSetupDone_ = false;
};
