/*
 * Runs a screen controller: it loads its root view lazily, tracks an appear/disappear state that
 * it forwards to child controllers whose views sit inside its own, keeps parent/child links, and
 * shows or removes other controllers modally. present links presenter and presented, starts both
 * appearance transitions, and moves the new view into a fresh transition view on the window,
 * either sliding it up or handing it to a delegate's animator. A finish closure ends the
 * appearance transitions and releases the interaction hold. dismiss finds the presenter and
 * dismissPresented runs the reverse. presented_/presenting_, detached_ and the
 * beingPresented_/beingDismissed_ flags are shared between these paths.
 */
#include "platform/ui/UIViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ControllerAnimation.h"
#include "platform/ui/InteractionHold.h"
#include "platform/ui/LiveObjectCount.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITabBarItem.h"
#include "platform/ui/UITransitionView.h"
#include "platform/ui/UIViewControllerTransitioning.h"
#include "platform/ui/UIWindow.h"

std::shared_ptr<UIViewController> UIViewController::create() {
    // Owned by a shared_ptr from the start, so weak_from_this in setView and the shared-pointer
    // calls below have a live owner.
    return std::shared_ptr<UIViewController>(new UIViewController());
}

UIViewController::UIViewController() {
    LiveObjectCount::controllerCreated();
    // The observer is registered under lifetime_ and calls didReceiveMemoryWarning on this
    // controller for each memory-warning notification.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, QStringLiteral("UIApplicationDidReceiveMemoryWarningNotification"),
        [this](const Notification&) { didReceiveMemoryWarning(); });
}

UIViewController::~UIViewController() {
    // Pairs with controllerCreated in the constructor, so the live count drops by one per
    // destroyed controller.
    LiveObjectCount::controllerDestroyed();
}

// ---- View

std::shared_ptr<UIView> UIViewController::view() {
    // loading_ stops re-entry: a view() call made from inside loadView returns the current,
    // possibly null, view_ instead of recursing. self keeps the controller alive through loadView
    // and viewDidLoad.
    if (!view_ && !loading_) {
        auto self = sharedController();
        loading_ = true;
        loadView();
        // A loadView that set no view still leaves a screen-sized plain view.
        if (!view_) setView(UIView::create(UIScreen::mainScreen().bounds()));
        loading_ = false;
        // Runs after loading_ is cleared, so viewDidLoad may call view() and gets the loaded view.
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (view_ == view) return;
    // The old view drops its link to this controller, so its nextResponder no longer leads here.
    if (view_) view_->setViewController({});
    view_ = std::move(view);
    if (view_) view_->setViewController(weak_from_this());
}

void UIViewController::loadView() {
    setView(UIView::create(UIScreen::mainScreen().bounds()));
}

void UIViewController::rootViewWillLayout() {
    // The flag is cleared before the call, so a new request made inside updateViewConstraints
    // survives to the next pass. viewWillLayoutSubviews runs on every pass.
    if (needsUpdateConstraints_) {
        needsUpdateConstraints_ = false;
        updateViewConstraints();
    }
    viewWillLayoutSubviews();
}

void UIViewController::rootViewDidLayout() {
    viewDidLayoutSubviews();
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() const {
    // Order matters: a view inside a superview (such as a presented view inside its transition
    // view) answers with that superview, then the presenter, then the window.
    if (view_ && view_->superview()) return view_->superview()->sharedView();
    if (auto presenter = presenting_.lock()) return presenter;
    if (view_ && view_->window()) return view_->window()->sharedWindow();
    return nullptr;
}

// ---- Appearance

std::vector<UIViewController*> UIViewController::appearanceChildren() const {
    // Only children with a loaded view inside this view's tree take part; the result is empty
    // while this view is unloaded.
    std::vector<UIViewController*> out;
    if (!view_) return out;
    for (const auto& child : children_) {
        auto v = child->viewIfLoaded();
        if (v && v->isDescendantOfView(view_.get())) out.push_back(child.get());
    }
    return out;
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    using S = UIViewControllerAppearance;
    auto self = sharedController();
    if (isAppearing) {
        // A repeated appear request while appearing or appeared is ignored, so viewWillAppear runs
        // once per transition.
        if (appearance_ == S::appearing || appearance_ == S::appeared) return;
        // Appearing loads the view first.
        view();
        appearance_ = S::appearing;
        // Kept so endAppearanceTransition can pass the same flag to viewDidAppear or
        // viewDidDisappear.
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == S::disappearing || appearance_ == S::disappeared) return;
        appearance_ = S::disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    if (shouldAutomaticallyForwardAppearanceMethods()) {
        // Children are told after this controller's own will-callback.
        for (UIViewController* child : appearanceChildren()) {
            child->beginAppearanceTransition(isAppearing, animated);
        }
    }
}

void UIViewController::endAppearanceTransition() {
    using S = UIViewControllerAppearance;
    auto self = sharedController();
    if (appearance_ == S::appearing) {
        appearance_ = S::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == S::disappearing) {
        appearance_ = S::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Outside a transition nothing changes and children are not told.
        return;
    }
    if (shouldAutomaticallyForwardAppearanceMethods()) {
        // A copy, since the did-callbacks may add or remove children. Unlike the begin step, every
        // child is checked, but only those mid-transition are ended.
        const auto children = children_;
        for (const auto& child : children) {
            const auto s = child->appearanceState();
            if (s == S::appearing || s == S::disappearing) child->endAppearanceTransition();
        }
    }
}

// ---- Title and items

void UIViewController::setTitle(const QString& title) {
    title_ = title;
    // navigationItem() creates the item when missing, so it always gets the title; a tab bar item
    // gets it only if one exists, else it is later created from title_.
    navigationItem()->setTitle(title);
    if (tabBarItem_) tabBarItem_->setTitle(title);
}

std::shared_ptr<UINavigationItem> UIViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = UINavigationItem::create(title_);
    return navigationItem_;
}

std::shared_ptr<UITabBarItem> UIViewController::tabBarItem() {
    if (!tabBarItem_) tabBarItem_ = UITabBarItem::create(title_);
    return tabBarItem_;
}

void UIViewController::setTabBarItem(std::shared_ptr<UITabBarItem> item) {
    tabBarItem_ = std::move(item);
}

// ---- Children

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    // Null, self and an existing child are ignored; a child of another parent is first removed
    // there, which runs its didMoveToParentViewController(nullptr).
    if (!child || child.get() == this) return;
    if (child->parentViewController() == this) return;
    if (child->parentViewController()) child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    child->parent_ = sharedController();
    // Clearing detached_ makes hasLeft stop reporting the child as gone.
    // didMoveToParentViewController is not called here.
    child->detached_ = false;
    children_.push_back(child);
}

void UIViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // self keeps the controller alive, since erasing it from the parent may drop the last owner.
    auto self = sharedController();
    std::erase(parent->children_, self);
    parent_.reset();
    // Marks it as gone for hasLeft, so a later present from it is refused.
    detached_ = true;
    didMoveToParentViewController(nullptr);
}

UINavigationController* UIViewController::navigationController() const {
    // The nearest navigation controller among the ancestors.
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
        if (auto* nav = dynamic_cast<UINavigationController*>(p.get())) return nav;
    }
    return nullptr;
}

UITabBarController* UIViewController::tabBarController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
        if (auto* tab = dynamic_cast<UITabBarController*>(p.get())) return tab;
    }
    return nullptr;
}

void UIViewController::setEdgesForExtendedLayout(unsigned edges) {
    if (edges == edges_) return;
    edges_ = edges;
    // Flags the parent's root view for layout so the change shows on its next layout pass.
    if (auto parent = parent_.lock(); parent && parent->view_) parent->view_->setNeedsLayout();
}

void UIViewController::setExtendedLayoutIncludesOpaqueBars(bool includes) {
    if (includes == includesOpaqueBars_) return;
    includesOpaqueBars_ = includes;
    if (auto parent = parent_.lock(); parent && parent->view_) parent->view_->setNeedsLayout();
}

CGRect UIViewController::frameForChild(const UIViewController&) const {
    // The child argument is ignored; before the view loads the screen bounds stand in.
    return view_ ? view_->bounds() : UIScreen::mainScreen().bounds();
}

// ---- Presentation

UIViewController* UIViewController::presentationRoot() {
    // Walks up to the topmost ancestor.
    UIViewController* root = this;
    while (auto p = root->parent_.lock()) root = p.get();
    return root;
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
    // Its own presented controller, else the nearest ancestor's.
    if (presented_) return presented_;
    for (auto c = parent_.lock(); c; c = c->parent_.lock())
        if (c->presented_) return c->presented_;
    return nullptr;
}

bool UIViewController::hasLeft() const {
    // True when any controller up the chain is detached, or the chain ends at a parent pointer
    // that was set but has expired.
    for (const UIViewController* c = this; c;) {
        if (c->detached_) return true;
        auto parent = c->parent_.lock();
        // A parent that was set and is gone took its screens with it.
        const bool hadParent = c->parent_.owner_before(std::weak_ptr<UIViewController>()) ||
                               std::weak_ptr<UIViewController>().owner_before(c->parent_);
        if (!parent) return hadParent;
        c = parent.get();
    }
    return false;
}

void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               Completion completion) {
    if (!controller || controller.get() == this) return;
    // A controller already presented or held as a child is refused. In these early returns the
    // completion is not run.
    if (controller->presenting_.lock() || controller->parentViewController()) {
        qCWarning(logUi) << "present: the screen is already shown elsewhere";
        return;
    }
    auto keep = sharedController();
    if (hasLeft()) {
        // A tap on a screen sliding away, or a reply landing after it left:
        // what it would show could never be dismissed.
        qCWarning(logUi) << "present: the presenting screen has left its stack; nothing is shown";
        return;
    }
    // Presentation starts from the topmost ancestor; when that already presents, it walks
    // presented_ to the last screen in the chain and presents over it.
    std::shared_ptr<UIViewController> presenter = presentationRoot()->sharedController();
    if (presenter->presented_) {
        // The phone refuses this and drops the screen; showing it over the top
        // of the chain keeps a login asked over a modal from vanishing.
        while (presenter->presented_) presenter = presenter->presented_;
        qCInfo(logUi) << "present: already presenting; presenting from the top of the chain instead";
    }
    UIWindow* window = presenter->view_ ? presenter->view_->window() : nullptr;
    if (!window) {
        auto key = UIWindow::keyWindow();
        window = key.get();
    }
    if (!window) {
        qCWarning(logUi) << "present: no window to present in";
        return;
    }
    auto windowKeep = window->sharedWindow();

    // Only a full-screen presentation hides the presenter and runs its disappear callbacks.
    const bool fullScreen = controller->style_ == UIModalPresentationStyle::fullScreen;
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    controller->detached_ = false;
    controller->beingPresented_ = true;
    // Each presentation gets its own transition view covering the window, on top of its subviews.
    auto transition = UITransitionView::create(window->bounds());
    controller->transitionView_ = transition;
    window->addSubview(transition);

    auto toView = controller->view();
    const CGRect finalFrame = window->bounds();
    // One window height below: a window of 0,0,390,844 gives a start of 0,844,390,844.
    const CGRect startFrame = finalFrame.offsetBy(0, finalFrame.height());

    // The presenter's will-disappear runs before the presented controller's will-appear.
    if (fullScreen) presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);

    // While the screen slides up the window takes no taps: one meant for the
    // presenter would land on the screen coming, or ask for it twice. The
    // slide's end owns the hold, so a slide dropped unrun lets go as well.
    auto hold = animated ? InteractionHold::take() : nullptr;
    // Kept so a dismissal during the slide-in can release the hold early.
    controller->presentationHold_ = hold;
    std::weak_ptr<UIViewController> weakPresenter = presenter;
    // The presenter is captured weakly and the presented controller strongly; the appearance
    // transitions end presenter first, then the presented controller, then the completion runs.
    auto finish = [weakPresenter, controller, fullScreen, completion, hold](bool) {
        if (hold) hold->release();
        auto p = weakPresenter.lock();
        controller->beingPresented_ = false;
        if (fullScreen && p) {
            // A dismissal begun during the slide-in has shown the presenter
            // again; hiding it now would leave the window blank.
            const bool stillShown = p->presented_ == controller && !controller->beingDismissed_;
            if (p->view_ && stillShown) p->view_->setHidden(true);
            p->endAppearanceTransition();
        }
        controller->endAppearanceTransition();
        if (completion) completion();
    };

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto d = controller->transitioningDelegate(); d && animated) {
        // An animator is asked for only when animated and a delegate exists; this controller, not
        // presenter, is passed as the source.
        animator = d->animationControllerForPresentedController(*controller, *presenter, *this);
    }
    if (animator) {
        // finish goes to the context; on this path the view is not added to the transition view
        // here.
        auto context = std::make_shared<UIViewControllerContextTransitioning>(transition, presenter,
                                                                              controller, animated, finish);
        const CGRect presenterFrame = presenter->view_ ? presenter->view_->frame() : finalFrame;
        context->setFrames(presenterFrame, presenterFrame, CGRect(), finalFrame);
        context->setViewsTaking(fullScreen, true);
        animator->animateTransition(context);
        return;
    }
    transition->addSubview(toView);
    // Unanimated, the view is placed and finish runs before present returns.
    if (!animated) {
        toView->setFrame(finalFrame);
        finish(true);
        return;
    }
    toView->setFrame(startFrame);
    controller_animation::animate(
        modalTransitionDuration, [toView, finalFrame] { toView->setFrame(finalFrame); }, finish);
}

void UIViewController::dismiss(bool animated, Completion completion) {
    auto keep = sharedController();
    // The presenter of this screen, or of the nearest ancestor that was presented.
    for (UIViewController* c = this; c; c = c->parentViewController()) {
        if (c->presented_) {
            c->dismissPresented(animated, std::move(completion));
            return;
        }
        if (auto presenter = c->presenting_.lock()) {
            presenter->dismissPresented(animated, std::move(completion));
            return;
        }
    }
    if (completion) completion();
}

void UIViewController::dismissPresented(bool animated, Completion completion) {
    auto self = sharedController();
    auto controller = presented_;
    // Nothing presented: the completion runs at once.
    if (!controller) {
        if (completion) completion();
        return;
    }
    // A second dismissal while one is running returns without running its completion.
    if (controller->beingDismissed_) return;
    // Whatever the presented screen presents goes first, at once.
    if (controller->presented_) controller->dismissPresented(false, nullptr);

    const bool fullScreen = controller->style_ == UIModalPresentationStyle::fullScreen;
    controller->beingDismissed_ = true;
    // A dismissal during the slide-up ends the presentation: its hold goes.
    if (auto presenting = controller->presentationHold_.lock()) presenting->release();
    // The presenter is shown again before its appearance calls, so it lies under the view sliding
    // away.
    if (fullScreen && view_) view_->setHidden(false);
    controller->beginAppearanceTransition(false, animated);
    if (fullScreen) beginAppearanceTransition(true, animated);

    // As for the presentation: no taps on either screen while it slides away.
    auto hold = animated ? InteractionHold::take() : nullptr;
    std::weak_ptr<UIViewController> weakSelf = self;
    // The finish unlinks both sides and marks the presented controller detached, so a present from
    // it later is refused. presented_ is cleared only if it still names this controller. The
    // presented controller ends its transition before the presenter does.
    auto finish = [weakSelf, controller, fullScreen, completion, hold](bool) {
        if (hold) hold->release();
        auto p = weakSelf.lock();
        if (auto v = controller->viewIfLoaded()) v->removeFromSuperview();
        if (controller->transitionView_) controller->transitionView_->removeFromSuperview();
        controller->transitionView_.reset();
        controller->presenting_.reset();
        controller->detached_ = true;
        controller->beingDismissed_ = false;
        if (p && p->presented_ == controller) p->presented_.reset();
        controller->endAppearanceTransition();
        if (fullScreen && p) p->endAppearanceTransition();
        if (completion) completion();
    };

    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto d = controller->transitioningDelegate(); d && animated) {
        animator = d->animationControllerForDismissedController(*controller);
    }
    // view() loads the view if it never was, so frame reads a real view.
    auto fromView = controller->view();
    const CGRect frame = fromView->frame();
    if (animator) {
        auto context = std::make_shared<UIViewControllerContextTransitioning>(
            controller->transitionView_, controller, self, animated, finish);
        context->setFrames(frame, frame.offsetBy(0, frame.height()), view_ ? view_->frame() : frame,
                           view_ ? view_->frame() : frame);
        context->setViewsTaking(true, fullScreen);
        animator->animateTransition(context);
        return;
    }
    if (!animated) {
        finish(true);
        return;
    }
    // One height below the current frame: 0,0,390,844 ends at 0,844,390,844.
    const CGRect end = frame.offsetBy(0, frame.height());
    controller_animation::animate(
        modalTransitionDuration, [fromView, end] { fromView->setFrame(end); }, finish);
}
