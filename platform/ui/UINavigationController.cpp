/*
 * Runs a stack of screens and the slides between them. Push, pop, pop-to and set all build the new
 * stack and hand it to moveTo, which sends the parent-move calls, places the incoming view and
 * either finishes at once or starts a slide. A running slide keeps its end in finishTransition_
 * under a token, so only the latest slide's animation end runs it. Every stack change first calls
 * finishTransitionNow, which ends any pending slide or drag. PopGesture decides whether a pan may
 * start; handlePop drags the screens, and endInteractivePop ends the drag with the same token and
 * hold scheme.
 */
#include "platform/ui/UINavigationController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ControllerAnimation.h"
#include "platform/ui/InteractionHold.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {
// A function-local static shared by every navigation; it starts off and is flipped only through
// setPanAnywherePopEnabled.
bool& panAnywhere() {
    static bool on = false;
    return on;
}
// The associated-value key behind setInteractivePopDisabled; a view without it reads as false.
const QString popDisabledKey = QStringLiteral("interactivePopDisabled");
// How far the screen underneath sits to the left, as a fraction of the width: at width 375 it
// rests at x -125.
constexpr CGFloat parallax = 1.0 / 3.0;
// Release speed that decides a drag on its own: faster rightward always pops, faster leftward
// always slides back.
constexpr CGFloat flickVelocity = 300;
}  // namespace

// Fails at once when the stack cannot pop or the pan does not go right.
class UINavigationController::PopGesture : public UIPanGestureRecognizer {
public:
    // The constructor is private, so every gesture comes from here; nav_ is a plain pointer and
    // does not keep the navigation alive.
    static std::shared_ptr<PopGesture> create(UINavigationController* nav) {
        auto g = std::shared_ptr<PopGesture>(new PopGesture());
        g->nav_ = nav;
        return g;
    }

    // The base runs first so the state is current; only the first touch is judged, and a refused
    // touch fails the gesture before any movement.
    void touchesBegan(const UITouches& touches, UIEvent* event) override {
        UIPanGestureRecognizer::touchesBegan(touches, event);
        if (state() != UIGestureRecognizerState::possible || touches.empty()) return;
        if (!allowedAt(*touches.front())) setState(UIGestureRecognizerState::failed);
    }

    void touchesMoved(const UITouches& touches, UIEvent* event) override {
        // No decision until the finger has moved at least hysteresis from the start. Then a pan
        // that is not rightward, or is steeper than flat, fails: (15, 5) goes on, (10, 12) and
        // (-8, 1) fail.
        if (state() == UIGestureRecognizerState::possible) {
            const CGPoint t = translationSoFar(touches);
            if (std::hypot(t.x, t.y) >= hysteresis && (t.x <= 0 || std::abs(t.y) > t.x)) {
                setState(UIGestureRecognizerState::failed);
                return;
            }
        }
        UIPanGestureRecognizer::touchesMoved(touches, event);
    }

    // Clears the start point so the next touch sequence cannot measure from an old one.
    void reset() override {
        UIPanGestureRecognizer::reset();
        hasStart_ = false;
    }

private:
    PopGesture() = default;

    // Measured in window coordinates from the point allowedAt recorded; zero before any start is
    // recorded.
    CGPoint translationSoFar(const UITouches& touches) {
        if (touches.empty()) return CGPoint();
        const CGPoint p = touches.front()->locationInView(nullptr);
        if (!hasStart_) return CGPoint();
        return CGPoint(p.x - start_.x, p.y - start_.y);
    }

    // The start is recorded before any refusal, because touchesMoved measures from it either way.
    // The checks then refuse a running slide, a stack of one, an opted-out top screen and a
    // presented screen.
    bool allowedAt(const UITouch& touch) {
        start_ = touch.locationInView(nullptr);
        hasStart_ = true;
        if (!nav_ || nav_->isTransitioning() || nav_->viewControllers().size() < 2) return false;
        if (nav_->topViewController()->interactivePopDisabled()) return false;
        if (nav_->presentedViewController()) return false;
        // Only the left edgePanWidth points of the gesture's view count, unless pan-anywhere is
        // on: x 20 passes, x 21 fails.
        if (!isPanAnywherePopEnabled()) {
            const CGPoint local = touch.locationInView(view());
            if (local.x > edgePanWidth) return false;
        }
        // Walks from the touched view up through every superview, so a flag on any ancestor blocks
        // the pop.
        for (UIView* v = touch.view().get(); v; v = v->superview()) {
            if (isInteractivePopDisabled(*v)) return false;
        }
        return true;
    }

    UINavigationController* nav_ = nullptr;
    CGPoint start_;
    bool hasStart_ = false;
};

// The navigation must be owned by a shared_ptr before the push, since moveTo calls
// shared_from_this. With no view loaded yet, the root's move finishes at once.
std::shared_ptr<UINavigationController> UINavigationController::create(
    std::shared_ptr<UIViewController> root) {
    auto nav = std::shared_ptr<UINavigationController>(new UINavigationController());
    if (root) nav->pushViewController(root, false);
    return nav;
}

UINavigationController::UINavigationController() = default;
UINavigationController::~UINavigationController() = default;

// Content goes in before the bar so the bar draws above the screens. The top screen's view is
// framed only after setView, so frameForChild measures the loaded container. updateBarItems runs
// last because moveTo skips it while no view is loaded.
void UINavigationController::loadView() {
    registerControllerViewTypes();
    auto container = UILayoutContainerView::create(UIScreen::mainScreen().bounds());
    content_ = UIView::create(container->bounds());
    container->addSubview(content_);
    navigationBar();
    container->addSubview(bar_);
    bar_->setHidden(barHidden_);
    // The container is owned through this controller's view, so it captures this directly.
    container->onLayout = [this] { layoutContent(); };
    pop_ = PopGesture::create(this);
    // The gesture's action holds the navigation weakly, so the container it is attached to does
    // not keep the navigation alive.
    std::weak_ptr<UINavigationController> weak = sharedNavigation();
    pop_->addAction([weak](UIGestureRecognizer& g) {
        if (auto nav = weak.lock()) nav->handlePop(static_cast<UIPanGestureRecognizer&>(g));
    });
    container->addGestureRecognizer(pop_);
    setView(container);
    if (auto top = topViewController()) {
        content_->addSubview(top->view());
        top->view()->setFrame(frameForChild(*top));
    }
    updateBarItems();
}

// Built lazily, at y 20 and the screen's width; layoutContent later moves it below the real status
// strip height.
UINavigationBar* UINavigationController::navigationBar() {
    if (!bar_) {
        bar_ = UINavigationBar::create(CGRect(0, 20, UIScreen::mainScreen().bounds().width(), 44));
        std::weak_ptr<UINavigationController> weak = sharedNavigation();
        // Held weakly: the bar belongs to the navigation, and a strong capture would tie them in a
        // cycle.
        bar_->onBack = [weak] {
            if (auto nav = weak.lock()) nav->popViewControllerAnimated(true);
        };
    }
    return bar_.get();
}

// Loads the view first, because pop_ is only created in loadView.
UIPanGestureRecognizer* UINavigationController::interactivePopGestureRecognizer() {
    view();
    return pop_.get();
}

void UINavigationController::setPanAnywherePopEnabled(bool enabled) {
    panAnywhere() = enabled;
}
bool UINavigationController::isPanAnywherePopEnabled() {
    return panAnywhere();
}

// Enabling removes the value instead of storing false; either way it reads back false.
void UINavigationController::setInteractivePopDisabled(UIView& view, bool disabled) {
    view.setAssociatedValue(popDisabledKey, disabled ? QVariant(true) : QVariant());
}

bool UINavigationController::isInteractivePopDisabled(const UIView& view) {
    return view.associatedValue(popDisabledKey).toBool();
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    const auto& stack = viewControllers();
    return stack.empty() ? nullptr : stack.back();
}

// Follows the chain of presentations to the last one presented.
std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    auto top = topViewController();
    if (auto presented = presentedViewController()) {
        while (presented->presentedViewController()) presented = presented->presentedViewController();
        return presented;
    }
    return top;
}

// Only the top screen gets forwarded appearance calls, and only once its view is loaded.
std::vector<UIViewController*> UINavigationController::appearanceChildren() const {
    auto top = topViewController();
    if (top && top->isViewLoaded()) return {top.get()};
    return {};
}

CGFloat UINavigationController::statusBarHeight() const {
    return UIApplication::sharedApplication().statusBarHeight();
}

// Appearing counts as shown, so a move made while the navigation is coming on screen still sends
// appearance calls.
bool UINavigationController::shownOnScreen() const {
    const auto s = appearanceState();
    return s == UIViewControllerAppearance::appeared || s == UIViewControllerAppearance::appearing;
}

// With the view unloaded, the screen bounds stand in. A missing bar counts as translucent. For a
// 375 x 667 view, a 20 pt strip and a shown opaque bar: top 64, height 603; a screen extending
// under a translucent bar gets top 0. A hidden bar with the top edge not extended leaves top 20.
// The height never goes below zero.
CGRect UINavigationController::frameForChild(const UIViewController& child) const {
    const CGRect b = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen().bounds();
    CGFloat top = 0;
    CGFloat bottom = b.height();
    const unsigned edges = child.edgesForExtendedLayout();
    const bool barShown = !barHidden_;
    const bool barOpaque = bar_ && !bar_->isTranslucent();
    const CGFloat sb = statusBarHeight();
    if (barShown) {
        const bool under =
            (edges & UIRectEdge::top) && (!barOpaque || child.extendedLayoutIncludesOpaqueBars());
        if (!under) top = sb + UINavigationBar::barHeight;
    } else if (!(edges & UIRectEdge::top)) {
        top = sb;
    }
    if (auto* tab = tabBarController()) {
        UITabBar* tabBar = tab->tabBar();
        std::vector<std::shared_ptr<UIViewController>> stack = viewControllers();
        // The tab bar counts as shown only when no screen anywhere in the stack hides it.
        const bool tabShown = tabBar && !tabBar->isHidden() && !tabBarHiddenFor(stack);
        if (tabShown) {
            const bool under = (edges & UIRectEdge::bottom) &&
                               (tabBar->isTranslucent() || child.extendedLayoutIncludesOpaqueBars());
            if (!under) bottom = b.height() - tabBar->frame().height();
        }
    }
    return CGRect(0, top, b.width(), std::max<CGFloat>(0, bottom - top));
}

// Runs on every container layout. The bar is placed 44 pt above the top when hidden, so none of it
// shows. While a slide runs with the bar hidden, the bar's frame is left as it is.
void UINavigationController::layoutContent() {
    auto v = viewIfLoaded();
    if (!v) return;
    const CGRect b = v->bounds();
    content_->setFrame(b);
    const CGFloat sb = statusBarHeight();
    bar_->setBackgroundExtension(sb);
    if (!isTransitioning() || !barHidden_) {
        bar_->setFrame(
            CGRect(0, barHidden_ ? -UINavigationBar::barHeight : sb, b.width(), UINavigationBar::barHeight));
    }
    // During a slide or a drag those code paths own the screens' frames; a layout now would snap
    // them to rest.
    if (isTransitioning() || interactive_) return;
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(frameForChild(*top));
}

// Every screen's item, bottom first, so the bar can find both the top item and the one below it
// for the back title.
void UINavigationController::updateBarItems() {
    if (!bar_) return;
    std::vector<std::shared_ptr<UINavigationItem>> items;
    for (const auto& c : viewControllers()) items.push_back(c->navigationItem());
    bar_->setItems(std::move(items));
}

// Any screen in the stack, not only the top one, hides the tab bar.
bool UINavigationController::tabBarHiddenFor(
    const std::vector<std::shared_ptr<UIViewController>>& stack) const {
    return std::any_of(stack.begin(), stack.end(),
                       [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

// A live drag is ended as a slide back with no animation, then any pending slide end runs.
void UINavigationController::finishTransitionNow() {
    if (interactive_) endInteractivePop(false, 0);
    runTransitionFinish();
}

// The animation's end owns the hold; releasing it here lets touches through when a slide is cut
// short.
void UINavigationController::releaseTransitionHold() {
    if (auto hold = transitionHold_.lock()) hold->release();
    transitionHold_.reset();
}

// The hold goes first, so touches come back even if the finish starts nothing. The function is
// moved out and explicitly cleared before it runs: a moved-from std::function need not be empty. A
// slide the finish starts then stores its own end, and isTransitioning reads false inside it.
void UINavigationController::runTransitionFinish() {
    releaseTransitionHold();
    if (auto finish = std::move(finishTransition_)) {
        finishTransition_ = nullptr;
        // The finish does not own the controller (it is kept in a member):
        // keep it for the call.
        auto self = sharedNavigation();
        finish();
    }
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    // A null screen is ignored.
    if (!controller) return;
    if (isPushing()) {
        qCInfo(logUi) << "push: another push is under way, dropped";
        return;
    }
    // Rejects a screen already in this stack or under any other parent.
    const auto& stack = viewControllers();
    if (std::find(stack.begin(), stack.end(), controller) != stack.end() ||
        controller->parentViewController()) {
        qCWarning(logUi) << "push: the screen is already in a stack";
        return;
    }
    auto next = stack;
    next.push_back(controller);
    moveTo(std::move(next), animated, true);
    // Marks the new slide as a push; with no slide started, isPushing stays false.
    if (isTransitioning()) pushToken_ = transitionToken_;
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    // The stack is read only after any pending slide or drag has settled.
    finishTransitionNow();
    auto stack = viewControllers();
    // The root never pops.
    if (stack.size() < 2) return nullptr;
    auto top = stack.back();
    stack.pop_back();
    moveTo(std::move(stack), animated, false);
    return top;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const UIViewController* controller, bool animated) {
    finishTransitionNow();
    auto stack = viewControllers();
    // Matched by address. With stack [A, B, C, D] and B, this answers [C, D] and leaves [A, B]; an
    // unknown screen or the top itself changes nothing.
    auto it = std::find_if(stack.begin(), stack.end(), [&](const auto& c) { return c.get() == controller; });
    if (it == stack.end() || it + 1 == stack.end()) return {};
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, stack.end());
    stack.erase(it + 1, stack.end());
    moveTo(std::move(stack), animated, false);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(
    bool animated) {
    finishTransitionNow();
    const auto& stack = viewControllers();
    if (stack.empty()) return {};
    // The stack is read after the pending slide has ended, so the root is the settled one.
    return popToViewController(stack.front().get(), animated);
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                bool animated) {
    // Null entries are dropped before anything else.
    std::erase(controllers, nullptr);
    finishTransitionNow();
    const auto& stack = viewControllers();
    // A new top not in the current stack slides in like a push; a top already in it slides like a
    // pop. An empty list counts as forward but slides nothing.
    const bool forward =
        controllers.empty() || std::find(stack.begin(), stack.end(), controllers.back()) == stack.end();
    moveTo(std::move(controllers), animated, forward);
}

void UINavigationController::moveTo(std::vector<std::shared_ptr<UIViewController>> stack, bool animated,
                                    bool forward) {
    // Keeps the navigation alive through the callbacks below, which may drop the last outside
    // owner.
    auto self = sharedNavigation();
    finishTransitionNow();
    const auto old = viewControllers();
    auto from = old.empty() ? nullptr : old.back();
    auto to = stack.empty() ? nullptr : stack.back();

    std::vector<std::shared_ptr<UIViewController>> added;
    std::vector<std::shared_ptr<UIViewController>> removed;
    // Screens only in the new stack are added, screens only in the old stack are removed; those in
    // both get no move calls.
    for (const auto& c : stack) {
        if (std::find(old.begin(), old.end(), c) == old.end()) added.push_back(c);
    }
    for (const auto& c : old) {
        if (std::find(stack.begin(), stack.end(), c) == stack.end()) removed.push_back(c);
    }
    for (const auto& c : added) {
        // Reached through setViewControllers: a screen under another parent leaves it first.
        if (auto p = c->parent_.lock()) c->removeFromParentViewController();
        // The will-calls go out before children_ changes and the did-calls only after the slide,
        // so screens see the usual order.
        c->willMoveToParentViewController(this);
    }
    for (const auto& c : removed) c->willMoveToParentViewController(nullptr);
    children_ = stack;
    for (const auto& c : added) {
        c->parent_ = self;
        c->detached_ = false;
    }
    for (const auto& c : removed) {
        c->parent_.reset();
        c->detached_ = true;
    }

    // The finishing steps are kept by the navigation while it slides, so they
    // hold it weakly: a slide never ended (its run loop dropped) must not keep
    // the navigation, its screens and their views alive.
    std::weak_ptr<UINavigationController> weakSelf = self;
    // With the navigation already gone, added screens are told they moved to null.
    auto finishMoves = [added, removed, weakSelf] {
        auto nav = weakSelf.lock();
        for (const auto& c : removed) c->didMoveToParentViewController(nullptr);
        for (const auto& c : added) c->didMoveToParentViewController(nav.get());
    };

    // No views exist yet: the moves finish at once and loadView catches the bar up.
    if (!isViewLoaded()) {
        finishMoves();
        return;
    }
    updateBarItems();
    UITabBarController* tab = tabBarController();
    // The tab bar is touched only when this navigation is the tab controller's selected screen.
    UITabBar* tabBar = tab && tab->selectedViewController().get() == this ? tab->tabBar() : nullptr;
    const bool tabWasShown = tabBarHiddenFor(old) == false;
    const bool tabShown = !tabBarHiddenFor(stack);

    // The top did not change, for example only lower screens were replaced: no slide, the tab bar
    // is set directly and a relayout places the views.
    if (from == to) {
        if (tabBar) tabBar->setHidden(!tabShown);
        finishMoves();
        view()->setNeedsLayout();
        return;
    }
    const bool visible = shownOnScreen();
    const CGFloat w = view()->bounds().width();
    if (to) {
        auto toView = to->view();
        // Forward puts the new view above the old, backward puts it below, so the leaving screen
        // slides over the one revealed. An old view outside content_ is not a reference, so the
        // new view simply goes on top.
        if (from && from->isViewLoaded() && from->view()->superview() == content_.get()) {
            if (forward) {
                content_->insertSubviewAbove(toView, from->view().get());
            } else {
                content_->insertSubviewBelow(toView, from->view().get());
            }
        } else {
            content_->addSubview(toView);
        }
        toView->setFrame(frameForChild(*to));
    }
    // Appearance calls go out only while the navigation itself is on screen.
    if (visible) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    auto fromView = from ? from->viewIfLoaded() : nullptr;
    auto toView = to ? to->viewIfLoaded() : nullptr;
    // It checks the weak pointer before touching members through this. The old view is removed
    // unless it is also the new one and its transform is cleared. The tab bar rests at x 0 with
    // its final visibility, then appearance ends and the moves finish.
    auto done = [this, weakSelf, from, to, fromView, toView, visible, tabBar, tabShown, finishMoves] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (fromView && fromView->superview() == content_.get() && fromView != toView)
            fromView->removeFromSuperview();
        if (fromView) fromView->setTransform(CGAffineTransform());
        if (toView && to) toView->setFrame(frameForChild(*to));
        if (tabBar) {
            tabBar->setHidden(!tabShown);
            CGRect f = tabBar->frame();
            f.origin.x = 0;
            tabBar->setFrame(f);
        }
        if (visible) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        finishMoves();
    };
    // Without an animation, off screen, or with either end missing, everything ends at once.
    if (!animated || !visible || !from || !to || !fromView) {
        done();
        return;
    }
    // The slide: the new screen from the right over the old one, or the old
    // one off to the right over the one below.
    const CGRect toFinal = toView->frame();
    // The tab bar appears or leaves with the screens only when its visibility changes. It is shown
    // for the slide and starts one width to the left when coming (x -375 at width 375); done hides
    // it when leaving.
    const CGRect fromStart = fromView->frame();
    const bool tabMoves = tabBar && tabWasShown != tabShown;
    if (tabMoves) {
        tabBar->setHidden(false);
        CGRect f = tabBar->frame();
        f.origin.x = tabShown ? -w : 0;
        tabBar->setFrame(f);
    }
    // Forward, the new screen starts one width right (x 375) over the old one, which ends a third
    // left. Backward, the new screen starts a third left (x -125) and the old one leaves a width
    // right.
    if (forward) {
        toView->setFrame(toFinal.offsetBy(w, 0));
    } else {
        toView->setFrame(toFinal.offsetBy(-w * parallax, 0));
    }
    // Each slide takes a new token; an animation end whose slide was already finished and replaced
    // runs nothing but its own release.
    const int token = ++transitionToken_;
    finishTransition_ = done;
    // A tap while the screens slide would act on one not seen yet or on one
    // leaving (a quick second tap lands there): the window takes none until
    // they rest. The slide's end holds it, so a slide dropped unrun lets go.
    auto hold = InteractionHold::take();
    // Held weakly here: the animation's end owns the hold, so a slide never ended still lets it go
    // when that end is dropped.
    transitionHold_ = hold;
    controller_animation::animate(
        transitionDuration,
        [=] {
            toView->setFrame(toFinal);
            fromView->setFrame(forward ? fromStart.offsetBy(-w * parallax, 0) : fromStart.offsetBy(w, 0));
            if (tabMoves) {
                CGRect f = tabBar->frame();
                f.origin.x = tabShown ? 0 : -w;
                tabBar->setFrame(f);
            }
        },
        [this, self, token, hold](bool) {
            // The hold is released even when this slide is no longer the latest.
            hold->release();
            if (token == transitionToken_) runTransitionFinish();
        });
}

// ---- Bar

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    // The flag is stored even before the view loads; loadView applies it.
    if (hidden == barHidden_) return;
    barHidden_ = hidden;
    if (!isViewLoaded()) return;
    auto self = sharedNavigation();
    const CGRect b = view()->bounds();
    const CGFloat sb = statusBarHeight();
    const CGRect shown(0, sb, b.width(), UINavigationBar::barHeight);
    const CGRect gone(0, -UINavigationBar::barHeight, b.width(), UINavigationBar::barHeight);
    auto top = topViewController();
    // Without animation the bar hides or shows on the spot, and a relayout reframes the top
    // screen.
    if (!animated) {
        bar_->setHidden(hidden);
        bar_->setFrame(hidden ? gone : shown);
        view()->setNeedsLayout();
        return;
    }
    // The bar is shown and placed where it starts: on screen when hiding, above the top when
    // showing. The top screen is reframed inside the animation from the updated flag, unless a
    // slide owns its frame.
    bar_->setHidden(false);
    bar_->setFrame(hidden ? shown : gone);
    controller_animation::animate(
        barTransitionDuration,
        [this, hidden, shown, gone, top] {
            bar_->setFrame(hidden ? gone : shown);
            if (top && top->isViewLoaded() && !isTransitioning()) top->view()->setFrame(frameForChild(*top));
        },
        [this, self](bool) {
            // Visibility follows barHidden_ as it is now, so a later opposite call made during
            // this animation wins.
            bar_->setHidden(barHidden_);
            view()->setNeedsLayout();
        });
}

// ---- Pan-to-go-back

void UINavigationController::handlePop(UIPanGestureRecognizer& pan) {
    auto self = sharedNavigation();
    const CGFloat w = view()->bounds().width();
    switch (pan.state()) {
        case UIGestureRecognizerState::began: {
            const auto& stack = viewControllers();
            // Checked again because the stack or a slide may have changed since the gesture's own
            // checks.
            if (stack.size() < 2 || isTransitioning()) return;
            interactive_ = std::make_unique<Interactive>();
            // The drag moves the screens: only its own touch goes on.
            interactive_->hold = InteractionHold::take();
            // Dragged from the top screen to the one directly below.
            interactive_->from = stack.back();
            interactive_->to = stack[stack.size() - 2];
            auto toView = interactive_->to->view();
            // The screen below goes under the top one and waits a third of the width to the left.
            content_->insertSubviewBelow(toView, interactive_->from->view().get());
            toView->setFrame(frameForChild(*interactive_->to).offsetBy(-w * parallax, 0));
            auto below = stack;
            below.pop_back();
            UITabBarController* tab = tabBarController();
            // The tab bar comes along only when the top screen alone hides it: hidden for the
            // whole stack, shown without the top. It waits one width to the left.
            interactive_->tabBarComes = tab && tab->selectedViewController().get() == this &&
                                        tabBarHiddenFor(stack) && !tabBarHiddenFor(below);
            if (interactive_->tabBarComes) {
                tab->tabBar()->setHidden(false);
                CGRect f = tab->tabBar()->frame();
                f.origin.x = -w;
                tab->tabBar()->setFrame(f);
            }
            // Appearance begins as animated as soon as the drag starts, matching a pop slide.
            if (shownOnScreen()) {
                interactive_->from->beginAppearanceTransition(false, true);
                interactive_->to->beginAppearanceTransition(true, true);
            }
            break;
        }
        case UIGestureRecognizerState::changed: {
            if (!interactive_) return;
            // Clamped to 0 to w. At width 375 and x 150, p is 0.4: the top screen sits at +150,
            // the one below at -75 and the tab bar at -225.
            const CGFloat x = std::clamp<CGFloat>(pan.translationInView(view().get()).x, 0, w);
            const CGFloat p = x / w;
            interactive_->from->view()->setFrame(frameForChild(*interactive_->from).offsetBy(x, 0));
            interactive_->to->view()->setFrame(
                frameForChild(*interactive_->to).offsetBy(-w * parallax * (1 - p), 0));
            if (interactive_->tabBarComes) {
                UITabBar* tb = tabBarController()->tabBar();
                CGRect f = tb->frame();
                f.origin.x = -w + x;
                tb->setFrame(f);
            }
            break;
        }
        case UIGestureRecognizerState::ended:
        case UIGestureRecognizerState::cancelled: {
            if (!interactive_) return;
            // Only an ended pan can pop. At w 375, x 300 and speed 0 it pops with a fifth of the
            // duration left (0.07 s); x 100 at speed 400 also pops. A cancelled pan at x 100
            // slides back in 100/375 of the duration.
            const CGFloat x = std::clamp<CGFloat>(pan.translationInView(view().get()).x, 0, w);
            const CGFloat v = pan.velocityInView(view().get()).x;
            const bool complete = pan.state() == UIGestureRecognizerState::ended &&
                                  (v > flickVelocity || (x > w / 2 && v > -flickVelocity));
            const double remaining = complete ? (w - x) / w : x / w;
            endInteractivePop(complete, transitionDuration * remaining);
            break;
        }
        default:
            break;
    }
}

void UINavigationController::endInteractivePop(bool complete, double duration) {
    if (!interactive_) return;
    auto self = sharedNavigation();
    // Released into a shared_ptr so the copyable finish can share it; interactive_ is empty from
    // here, so layout and later pan states stop treating the drag as live.
    auto state = std::shared_ptr<Interactive>(interactive_.release());
    const CGFloat w = view()->bounds().width();
    const bool visible = shownOnScreen();
    auto fromView = state->from->view();
    auto toView = state->to->view();
    const CGRect fromFinal = frameForChild(*state->from);
    const CGRect toFinal = frameForChild(*state->to);
    UITabBar* tabBar = state->tabBarComes ? tabBarController()->tabBar() : nullptr;
    // Going back reverses the appearance calls: the screen below disappears again and the top one
    // reappears.
    if (!complete && visible) {
        // The slide back: the screen below disappears again.
        state->to->beginAppearanceTransition(false, true);
        state->from->beginAppearanceTransition(true, true);
    }
    // Kept by the navigation while it slides: it holds the navigation weakly.
    std::weak_ptr<UINavigationController> weakSelf = self;
    // On completion the top is popped directly, without moveTo's slide, and the tab bar stays
    // shown. On going back the screen below leaves content and the tab bar is hidden again.
    auto done = [this, weakSelf, state, complete, visible, fromView, toView, tabBar] {
        auto self = weakSelf.lock();
        if (!self) return;
        if (tabBar) {
            CGRect f = tabBar->frame();
            f.origin.x = 0;
            tabBar->setFrame(f);
            tabBar->setHidden(!complete);
        }
        if (complete) {
            // The pop itself: the stack loses its top without another slide.
            fromView->removeFromSuperview();
            auto stack = viewControllers();
            stack.pop_back();
            auto from = state->from;
            // The will-call goes out before children_ changes, and the did-call only after
            // appearance ends.
            from->willMoveToParentViewController(nullptr);
            children_ = stack;
            from->parent_.reset();
            updateBarItems();
            toView->setFrame(frameForChild(*state->to));
            if (visible) {
                from->endAppearanceTransition();
                state->to->endAppearanceTransition();
            }
            from->didMoveToParentViewController(nullptr);
        } else {
            toView->removeFromSuperview();
            fromView->setFrame(frameForChild(*state->from));
            if (visible) {
                state->to->endAppearanceTransition();
                state->from->endAppearanceTransition();
            }
        }
    };
    // Moved out so the animation's end owns the hold. With no time left, as when
    // finishTransitionNow ends a drag, the finish runs and the hold is released right away.
    auto hold = std::move(state->hold);
    if (duration <= 0) {
        done();
        if (hold) hold->release();
        return;
    }
    // Same token scheme as moveTo, so an early finishTransitionNow runs this end once and the
    // later animation end only releases.
    const int token = ++transitionToken_;
    finishTransition_ = done;
    transitionHold_ = hold;
    controller_animation::animate(
        duration,
        [=] {
            // Completing sends the top screen a full width right and brings the one below to rest;
            // going back returns both to where the drag began.
            if (complete) {
                fromView->setFrame(fromFinal.offsetBy(w, 0));
                toView->setFrame(toFinal);
            } else {
                fromView->setFrame(fromFinal);
                toView->setFrame(toFinal.offsetBy(-w * parallax, 0));
            }
            if (tabBar) {
                CGRect f = tabBar->frame();
                f.origin.x = complete ? 0 : -w;
                tabBar->setFrame(f);
            }
        },
        [this, self, token, hold](bool) {
            if (hold) hold->release();
            if (token == transitionToken_) runTransitionFinish();
        });
}
