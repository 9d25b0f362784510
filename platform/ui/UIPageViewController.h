#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <vector>

class UIPageViewController;
class UIScrollView;

enum class UIPageViewControllerTransitionStyle { scroll };
enum class UIPageViewControllerNavigationOrientation { horizontal };
enum class UIPageViewControllerNavigationDirection { forward, reverse };

// The pages around the current one. Held weakly; none at an end stops the
// swipe that way.
class UIPageViewControllerDataSource {
public:
    virtual ~UIPageViewControllerDataSource() = default;
    virtual std::shared_ptr<UIViewController> viewControllerBeforeViewController(UIPageViewController&,
                                                                                 UIViewController& page) = 0;
    virtual std::shared_ptr<UIViewController> viewControllerAfterViewController(UIPageViewController&,
                                                                                UIViewController& page) = 0;
};

// Held weakly. Sent only for transitions the finger drove.
class UIPageViewControllerDelegate {
public:
    virtual ~UIPageViewControllerDelegate() = default;
    virtual Implemented willTransitionToViewControllers(
        UIPageViewController&, const std::vector<std::shared_ptr<UIViewController>>&) {
        return Implemented::no;
    }
    // `completed` is false when the swipe went back to the page it started on.
    virtual Implemented didFinishAnimating(UIPageViewController&, bool /*finished*/,
                                           const std::vector<std::shared_ptr<UIViewController>>& /*previous*/,
                                           bool /*completed*/) {
        return Implemented::no;
    }
};

// One page at a time on a horizontal paging scroll view, the first subview of
// the controller's view. The scroll view holds three page slots, one page
// width each: the page before, the current page and the page after; at rest
// the offset is one page width, so offset / width - 1 runs from -1 to 1
// during a swipe. The neighbours are asked of the data source whenever a page
// becomes current; their views are added only when a swipe or a transition
// shows them.
//
// The pages are child controllers. Appearance reaches only the current page,
// and a page moving in or out gets its will/did callbacks with the swipe:
// will when it starts to show (or hide), did when the scroll comes to rest.
//
// The scroll view's delegate may be replaced by the owner, provided the owner
// passes the scroll events on to the one it found there (the original).
class UIPageViewController : public UIViewController {
public:
    static std::shared_ptr<UIPageViewController> create(
        UIPageViewControllerTransitionStyle style = UIPageViewControllerTransitionStyle::scroll,
        UIPageViewControllerNavigationOrientation orientation =
            UIPageViewControllerNavigationOrientation::horizontal);
    ~UIPageViewController() override;

    UIPageViewControllerTransitionStyle transitionStyle() const { return style_; }
    UIPageViewControllerNavigationOrientation navigationOrientation() const { return orientation_; }

    std::shared_ptr<UIPageViewControllerDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UIPageViewControllerDataSource> dataSource);
    std::shared_ptr<UIPageViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIPageViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The current page (one, or none before the first set).
    std::vector<std::shared_ptr<UIViewController>> viewControllers() const;

    // Shows the first controller of `pages`. Animated, it slides in from the
    // side of `direction` (forward: from the right) and the completion runs
    // when it rests; otherwise the completion runs at once. A set during an
    // animated one finishes that one first. An empty list is ignored (the
    // completion gets false).
    void setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& pages,
                            UIPageViewControllerNavigationDirection direction, bool animated,
                            std::function<void(bool finished)> completion = nullptr);

    // The paging scroll view (also view()->subviews()[0]).
    UIScrollView* scrollView();

    void loadView() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }

protected:
    UIPageViewController(UIPageViewControllerTransitionStyle style,
                         UIPageViewControllerNavigationOrientation orientation);

private:
    class ScrollEvents;
    friend class ScrollEvents;
    enum Slot { before = 0, current = 1, after = 2 };

    void placePages();
    void askNeighbours();
    void updateLimits();
    void showSlot(int slot);
    void hideSlot(int slot);
    void offsetChanged();
    void scrollCameToRest();
    void shiftTo(int landed);
    bool isOnScreen() const;
    void finishProgrammatic();
    void recentre();
    void install(const std::shared_ptr<UIViewController>& page, int slot);
    void uninstall(const std::shared_ptr<UIViewController>& page);
    CGFloat pageWidth() const;

    UIPageViewControllerTransitionStyle style_;
    UIPageViewControllerNavigationOrientation orientation_;
    std::weak_ptr<UIPageViewControllerDataSource> dataSource_;
    std::weak_ptr<UIPageViewControllerDelegate> delegate_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<ScrollEvents> scrollEvents_;
    std::shared_ptr<UIViewController> pages_[3];
    bool shown_[3] = {false, false, false};  // view installed in its slot
    // The slot a transition is heading for (programmatic) or showing (swipe).
    int incoming_ = -1;
    bool programmatic_ = false;
    bool recentring_ = false;
    std::function<void(bool)> completion_;
};
