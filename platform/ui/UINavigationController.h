#pragma once
#include "platform/ui/UIViewController.h"

#include <functional>

class InteractionHold;
class UINavigationBar;
class UIPanGestureRecognizer;
class UILayoutContainerView;

// A stack of screens with a bar. Push slides the new screen in from the
// right (the old one moves a third of the way left), pop the reverse, over
// transitionDuration on the clock. While any slide runs (push, pop, a stack
// set, the pan-to-go-back from its first move), the application takes no
// touches (InteractionHold): a quick second tap acts neither on the screen
// coming nor on the one leaving. A push asked while a push slides is
// dropped. Any other stack operation during a slide first ends the slide,
// and so does a push during another kind of slide. The bar shows the top
// screen's navigation item.
//
// Where the top screen's view lies (frameForChild): under a shown
// translucent bar it spans from y 0; under a shown opaque bar it starts at 64
// (unless it extends under opaque bars); with the top edge not extended it
// starts below the status strip and the shown bar. At the bottom it extends
// under a translucent tab bar unless the bottom edge is not extended.
//
// The pan-to-go-back gesture: a rightward pan (from the left 20 pt, or
// anywhere once panAnywhere is on) drags the top screen off; let go past half
// the width or fast enough and the screen pops, else it slides back. It does
// not begin while a slide runs, for a stack of one, on a screen that opts out
// (interactivePopDisabled) or on a touch inside a view that opts out.
class UINavigationController : public UIViewController {
public:
    static std::shared_ptr<UINavigationController> create(std::shared_ptr<UIViewController> root = nullptr);
    ~UINavigationController() override;

    std::shared_ptr<UINavigationController> sharedNavigation() {
        return std::static_pointer_cast<UINavigationController>(shared_from_this());
    }

    static constexpr double transitionDuration = 0.35;
    static constexpr double barTransitionDuration = 0.25;

    // ---- Stack.
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    std::shared_ptr<UIViewController> topViewController() const;
    // The screen presented over the top one, else the top one.
    std::shared_ptr<UIViewController> visibleViewController() const;
    virtual void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // Null for a stack of one.
    virtual std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // Pops down to `controller` (which stays); the popped screens, bottom first.
    std::vector<std::shared_ptr<UIViewController>> popToViewController(const UIViewController* controller,
                                                                       bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    bool isTransitioning() const { return bool(finishTransition_); }
    // A push slides in: a push asked now is dropped. False again from the
    // moment the slide ends, while its appearance callbacks run.
    bool isPushing() const { return isTransitioning() && pushToken_ == transitionToken_; }

    // ---- Bar.
    UINavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);
    // Only stored: no bar hides on a swipe.
    bool hidesBarsOnSwipe() const { return hidesBarsOnSwipe_; }
    void setHidesBarsOnSwipe(bool hides) { hidesBarsOnSwipe_ = hides; }

    // ---- Pan-to-go-back.
    UIPanGestureRecognizer* interactivePopGestureRecognizer();
    // The app-wide switch: pan anywhere on the screen, not only from the edge.
    static void setPanAnywherePopEnabled(bool enabled);
    static bool isPanAnywherePopEnabled();
    // A touch that starts in `view` (or inside it) never pops.
    static void setInteractivePopDisabled(UIView& view, bool disabled);
    static bool isInteractivePopDisabled(const UIView& view);
    static constexpr CGFloat edgePanWidth = 20;

    CGRect frameForChild(const UIViewController& child) const override;
    void loadView() override;

protected:
    UINavigationController();
    std::vector<UIViewController*> appearanceChildren() const override;

private:
    friend class UITabBarController;
    class PopGesture;
    // Moves to `stack`; `forward` slides like a push, otherwise like a pop.
    void moveTo(std::vector<std::shared_ptr<UIViewController>> stack, bool animated, bool forward);
    void finishTransitionNow();
    void layoutContent();
    void updateBarItems();
    bool tabBarHiddenFor(const std::vector<std::shared_ptr<UIViewController>>& stack) const;
    CGFloat statusBarHeight() const;
    bool shownOnScreen() const;
    void handlePop(UIPanGestureRecognizer& pan);
    void endInteractivePop(bool complete, double duration);
    // Runs the pending end of a slide once (it may start another).
    void runTransitionFinish();
    void releaseTransitionHold();

    std::shared_ptr<UINavigationBar> bar_;
    std::shared_ptr<UIView> content_;
    std::shared_ptr<PopGesture> pop_;
    bool barHidden_ = false;
    bool hidesBarsOnSwipe_ = false;
    std::function<void()> finishTransition_;
    int transitionToken_ = 0;
    // The slide a push started; a token no slide has.
    int pushToken_ = -1;
    // The running slide's hold on touches; its animation's end owns it.
    std::weak_ptr<InteractionHold> transitionHold_;
    struct Interactive {
        std::shared_ptr<UIViewController> from;
        std::shared_ptr<UIViewController> to;
        bool tabBarComes = false;
        std::shared_ptr<InteractionHold> hold;
    };
    std::unique_ptr<Interactive> interactive_;
};
