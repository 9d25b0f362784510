#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIResponder.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class InteractionHold;
class UIView;
class UINavigationController;
class UINavigationItem;
class UITabBarController;
class UITabBarItem;
class UITransitionView;
class UIViewControllerTransitioningDelegate;

// Which edges of a screen's view extend under the bars.
namespace UIRectEdge {
enum : unsigned { none = 0, top = 1, left = 2, bottom = 4, right = 8, all = 15 };
}

// Numbers as the platform has them (custom 4, over current context 6).
enum class UIModalPresentationStyle {
    fullScreen = 0,
    custom = 4,
    overFullScreen = 5,
    overCurrentContext = 6,
};

enum class UIViewControllerAppearance { disappeared, appearing, appeared, disappearing };

// A screen: owns a view made on first read, gets the appearance callbacks,
// holds children, and presents other screens modally.
//
// Life cycle: reading view() loads it once (loadView, then viewDidLoad).
// Appearance moves disappeared -> appearing (viewWillAppear) -> appeared
// (viewDidAppear) and back through disappearing; a call that would not change
// the state is dropped, so every callback comes once per change. A transition
// from A to B calls A's will-disappear, B's will-appear, A's did-disappear,
// B's did-appear, in that order; the did-callbacks of animated transitions
// come when the slide ends.
//
// Children: a plain container forwards its appearance to the children whose
// views lie inside its view; navigation and tab controllers forward only to
// the screen they show. A child asks its ancestors for its navigation and tab
// bar controllers; a child's navigation item is not shown.
//
// Presentation: present() shows a screen in a new transition view on top of
// the window. Presenting from a screen that already presents goes to the top
// of that chain (the phone would refuse and drop it). Only the full-screen
// style makes the presenter disappear (and get its callbacks); the over styles
// and custom keep it visible. dismiss() on the presented screen or its
// presenter takes down the presented screen and anything it presents. While
// an animated presentation or dismissal runs (the platform's slide or a
// custom animator's, until it completes the transition or drops its
// context), the application takes no touches (InteractionHold).
class UIViewController : public UIResponder {
public:
    static std::shared_ptr<UIViewController> create();
    ~UIViewController() override;

    std::shared_ptr<UIViewController> sharedController() {
        return std::static_pointer_cast<UIViewController>(shared_from_this());
    }

    // ---- View.
    std::shared_ptr<UIView> view();  // loads it on first read
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return bool(view_); }
    void loadViewIfNeeded() { view(); }
    // For loadView overrides (and tests): installs the root view.
    void setView(std::shared_ptr<UIView> view);
    // Default: a plain view the size of the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}

    // ---- Appearance callbacks.
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    UIViewControllerAppearance appearanceState() const { return appearance_; }
    bool isVisible() const { return appearance_ == UIViewControllerAppearance::appeared; }
    // For containers that move children's views themselves.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    // Whether this controller's appearance reaches its children by itself.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

    // ---- Layout of the root view (called around its layoutSubviews).
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    // The constraint engine's hook, asked before layout when requested.
    virtual void updateViewConstraints() {}
    void setNeedsUpdateConstraints() { needsUpdateConstraints_ = true; }
    // Called by the view layer around the root view's layoutSubviews.
    void rootViewWillLayout();
    void rootViewDidLayout();

    // Posted by the application (and the driver); the default does nothing.
    virtual void didReceiveMemoryWarning() {}

    // ---- Responder chain: the root view's superview, else the presenter.
    std::shared_ptr<UIResponder> nextResponder() const override;

    // ---- Title and items.
    QString title() const { return title_; }
    // Also the navigation item's title and the tab item's (when one exists).
    virtual void setTitle(const QString& title);
    std::shared_ptr<UINavigationItem> navigationItem();
    std::shared_ptr<UITabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<UITabBarItem> item);

    // ---- Children.
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    // Calls child->willMoveToParentViewController(this); the caller adds the
    // view and then calls didMoveToParentViewController.
    virtual void addChildViewController(const std::shared_ptr<UIViewController>& child);
    // Removes from the parent and calls didMoveToParentViewController(null);
    // the caller sends willMove(null) first and removes the view.
    virtual void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(UIViewController* /*parent*/) {}
    UIViewController* parentViewController() const { return parent_.lock().get(); }
    // The nearest ancestor of that kind (self excluded).
    UINavigationController* navigationController() const;
    UITabBarController* tabBarController() const;

    // ---- Layout under bars.
    unsigned edgesForExtendedLayout() const { return edges_; }
    void setEdgesForExtendedLayout(unsigned edges);
    bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes);
    // Read by the navigation controller at push time.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    // Opts this screen out of the pan-to-go-back gesture.
    bool interactivePopDisabled() const { return interactivePopDisabled_; }
    void setInteractivePopDisabled(bool disabled) { interactivePopDisabled_ = disabled; }

    // ---- Presentation.
    using Completion = std::function<void()>;
    virtual void present(const std::shared_ptr<UIViewController>& controller, bool animated,
                         Completion completion = nullptr);
    // The presented screen or its presenter; harmless (the completion still
    // runs) when nothing is presented.
    virtual void dismiss(bool animated, Completion completion = nullptr);
    // What this screen or the nearest ancestor presenting for it shows, as
    // presentations go through the root of a screen's containers.
    std::shared_ptr<UIViewController> presentedViewController() const;
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    UIModalPresentationStyle modalPresentationStyle() const { return style_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { style_ = style; }
    // Held weakly: the owner keeps it.
    std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(std::weak_ptr<UIViewControllerTransitioningDelegate> d) {
        transitioningDelegate_ = std::move(d);
    }
    // Durations of the platform's own slides.
    static constexpr double modalTransitionDuration = 0.4;

    // The frame the view gets in its window: full screen; containers answer
    // for their children.
    virtual CGRect frameForChild(const UIViewController& child) const;

protected:
    UIViewController();
    // Containers that forward appearance themselves answer their shown child.
    virtual std::vector<UIViewController*> appearanceChildren() const;

private:
    friend class UIWindow;
    friend class UINavigationController;
    friend class UITabBarController;
    void dismissPresented(bool animated, Completion completion);
    UIViewController* presentationRoot();

    std::shared_ptr<UIView> view_;
    bool loading_ = false;
    QString title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    std::shared_ptr<UITabBarItem> tabBarItem_;
    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    std::shared_ptr<UITransitionView> transitionView_;
    std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate_;
    UIModalPresentationStyle style_ = UIModalPresentationStyle::fullScreen;
    UIViewControllerAppearance appearance_ = UIViewControllerAppearance::disappeared;
    bool appearanceAnimated_ = false;
    unsigned edges_ = UIRectEdge::all;
    bool includesOpaqueBars_ = false;
    bool hidesBottomBarWhenPushed_ = false;
    bool interactivePopDisabled_ = false;
    bool needsUpdateConstraints_ = true;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    // The slide-up's hold on touches, let go when a dismissal comes first.
    std::weak_ptr<InteractionHold> presentationHold_;
    // Taken off the stack or out of the presentation it was shown in: as on
    // the phone, a screen that has left presents nothing.
    bool detached_ = false;
    Lifetime lifetime_;

    // This screen, or one it sits in, has left where it was shown.
    bool hasLeft() const;
};
