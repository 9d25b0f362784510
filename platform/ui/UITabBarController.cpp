/*
 * Runs child controllers as tabs. The children list is the tab list, selected_ indexes into it,
 * and tabBar() creates the bar lazily and syncItems feeds it each child's tabBarItem. loadView
 * builds a container holding a content view and the bar. show() swaps the selected child's view
 * into the content view, with appearance callbacks while the controller is on screen. Taps go from
 * the bar through onItemTapped to tapTab, which asks the delegate before showing or popping the
 * tab. frameForChild gives each child its frame, and it is applied again on every container
 * layout.
 */
#include "platform/ui/UITabBarController.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UILayoutContainerView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarItem.h"

#include <algorithm>

std::shared_ptr<UITabBarController> UITabBarController::create() {
    return std::shared_ptr<UITabBarController>(new UITabBarController());
}

UITabBarController::UITabBarController() = default;
UITabBarController::~UITabBarController() = default;

UITabBar* UITabBarController::tabBar() {
    // The bar is created on first use along the bottom barHeight points of the main screen. Its
    // tap hook holds the controller weakly, so the bar does not keep the controller alive.
    if (!bar_) {
        const CGRect s = UIScreen::mainScreen().bounds();
        bar_ = UITabBar::create(CGRect(0, s.height() - UITabBar::barHeight, s.width(), UITabBar::barHeight));
        std::weak_ptr<UIViewController> weak = sharedController();
        bar_->onItemTapped = [weak](int index) {
            if (auto self = weak.lock()) static_cast<UITabBarController*>(self.get())->tapTab(index);
        };
        // Children added before the bar existed get their items here.
        syncItems();
    }
    return bar_.get();
}

void UITabBarController::loadView() {
    registerControllerViewTypes();
    auto container = UILayoutContainerView::create(UIScreen::mainScreen().bounds());
    content_ = UIView::create(container->bounds());
    container->addSubview(content_);
    // Calling tabBar() here creates the bar if needed. The content view is added first, so the bar
    // stays above it.
    container->addSubview(tabBar()->sharedView());
    container->onLayout = [this] { layoutContent(); };
    setView(container);
    // A tab selected before the view loaded is installed here, because show() returns early while
    // no view is loaded.
    if (auto selected = selectedViewController()) {
        content_->addSubview(selected->view());
        selected->view()->setFrame(frameForChild(*selected));
    }
}

void UITabBarController::layoutContent() {
    auto v = viewIfLoaded();
    if (!v) return;
    const CGRect b = v->bounds();
    content_->setFrame(b);
    CGRect f = bar_->frame();
    // The bar is pinned to the bottom at full width; its x is kept.
    bar_->setFrame(CGRect(f.origin.x, b.height() - UITabBar::barHeight, b.width(), UITabBar::barHeight));
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
        selected->view()->setFrame(frameForChild(*selected));
    }
}

CGRect UITabBarController::frameForChild(const UIViewController& child) const {
    // Before the view loads, the main screen bounds are used.
    const CGRect b = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen().bounds();
    // Navigation controllers place their own screens around both bars.
    if (dynamic_cast<const UINavigationController*>(&child)) return b;
    CGFloat top = 0;
    CGFloat bottom = b.height();
    const unsigned edges = child.edgesForExtendedLayout();
    // A child whose top edge is not extended starts below the status bar.
    if (!(edges & UIRectEdge::top)) top = UIApplication::sharedApplication().statusBarHeight();
    if (bar_ && !bar_->isHidden()) {
        // The child extends under the bar only if its bottom edge is extended and either the bar
        // is translucent or the child includes opaque bars. A hidden bar never shortens it. For
        // example, with a 568-high view, an opaque bar and a status bar height of 20, the frame is
        // y 20, height 568 - 49 - 20 = 499.
        const bool under = (edges & UIRectEdge::bottom) &&
                           (bar_->isTranslucent() || child.extendedLayoutIncludesOpaqueBars());
        if (!under) bottom = b.height() - UITabBar::barHeight;
    }
    // The height is clamped at zero, so it never goes negative.
    return CGRect(0, top, b.width(), std::max<CGFloat>(0, bottom - top));
}

std::vector<UIViewController*> UITabBarController::appearanceChildren() const {
    auto selected = selectedViewController();
    // Only the selected child, once its view is loaded, takes part in appearance forwarding.
    if (selected && selected->isViewLoaded()) return {selected.get()};
    return {};
}

void UITabBarController::syncItems() {
    if (!bar_) return;
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (const auto& c : viewControllers()) items.push_back(c->tabBarItem());
    bar_->setItems(std::move(items));
    // setItems may reset the bar's selection, so the controller's index is applied again
    // afterwards.
    bar_->setSelectedIndex(selected_);
}

void UITabBarController::addChildViewController(const std::shared_ptr<UIViewController>& child) {
    // A null child or one already here is ignored. The first child added selects tab 0.
    if (!child || child->parentViewController() == this) return;
    UIViewController::addChildViewController(child);
    child->didMoveToParentViewController(this);
    syncItems();
    if (selected_ < 0) show(0);
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                            bool) {
    // The strong reference keeps the controller alive while the children's callbacks run.
    auto self = sharedController();
    std::erase(controllers, nullptr);
    auto old = selectedViewController();
    // Only a fully appeared controller forwards disappear callbacks here, unlike show(), which
    // also counts appearing.
    const bool visible = appearanceState() == UIViewControllerAppearance::appeared;
    if (old) {
        if (visible) old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        if (visible) old->endAppearanceTransition();
    }
    // The loop walks a copy because removeFromParentViewController shrinks the children list.
    for (const auto& c : std::vector<std::shared_ptr<UIViewController>>(viewControllers())) {
        c->willMoveToParentViewController(nullptr);
        c->removeFromParentViewController();
    }
    // Clearing the selection first makes show(0) see no previous tab, so it installs the first
    // tab's view.
    selected_ = -1;
    for (const auto& c : controllers) {
        // The base-class add is called directly, so this class's override does not sync items or
        // select tabs for each child.
        UIViewController::addChildViewController(c);
        c->didMoveToParentViewController(this);
    }
    syncItems();
    if (!controllers.empty()) show(0);
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    const auto& tabs = viewControllers();
    return selected_ >= 0 && selected_ < int(tabs.size()) ? tabs[selected_] : nullptr;
}

void UITabBarController::setSelectedIndex(int index) {
    // Indices out of range and the tab already selected are ignored.
    if (index < 0 || index >= int(viewControllers().size()) || index == selected_) return;
    show(index);
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    const auto& tabs = viewControllers();
    auto it = std::find(tabs.begin(), tabs.end(), controller);
    if (it != tabs.end()) setSelectedIndex(int(it - tabs.begin()));
}

void UITabBarController::show(int index) {
    auto self = sharedController();
    auto from = selectedViewController();
    // selected_ and the bar's selection change even before the view loads; the view swap then
    // waits for loadView.
    selected_ = index;
    auto to = selectedViewController();
    if (bar_) bar_->setSelectedIndex(index);
    if (!isViewLoaded() || from == to) return;
    // Loading the new view first means its load happens before any appearance callback.
    if (to) to->view();  // loads before the callbacks, as a push does
    // Appearing also counts, so a switch made during the controller's own appearance still
    // forwards callbacks.
    const bool visible = appearanceState() == UIViewControllerAppearance::appeared ||
                         appearanceState() == UIViewControllerAppearance::appearing;
    if (visible) {
        if (from) from->beginAppearanceTransition(false, false);
        if (to) to->beginAppearanceTransition(true, false);
    }
    if (from && from->isViewLoaded()) from->view()->removeFromSuperview();
    if (to) {
        content_->addSubview(to->view());
        to->view()->setFrame(frameForChild(*to));
        // The bar follows the new tab's stack.
        if (auto* nav = dynamic_cast<UINavigationController*>(to.get())) {
            const auto& stack = nav->viewControllers();
            // The bar hides if any controller in the stack asks for it, not only the top one.
            const bool hide = std::any_of(stack.begin(), stack.end(),
                                          [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
            tabBar()->setHidden(hide);
        }
    }
    if (visible) {
        // The full order is: old will-disappear, new will-appear, view swap, old did-disappear,
        // new did-appear.
        if (from) from->endAppearanceTransition();
        if (to) to->endAppearanceTransition();
    }
}

void UITabBarController::tapTab(int index) {
    // The strong reference keeps the controller alive through the delegate calls and show().
    auto self = sharedController();
    const auto& tabs = viewControllers();
    if (index < 0 || index >= int(tabs.size())) return;
    auto target = tabs[index];
    if (auto d = delegate()) {
        // An unanswered delegate counts as yes; only an explicit false cancels the tap, even for
        // the current tab.
        if (auto answer = d->tabBarControllerShouldSelect(*this, *target); answer && !*answer) return;
    }
    // Tapping the shown tab pops a navigation controller to its root and leaves other controllers
    // as they are. The delegate still hears didSelect.
    if (index == selected_) {
        if (auto* nav = dynamic_cast<UINavigationController*>(target.get()))
            nav->popToRootViewControllerAnimated(true);
    } else {
        show(index);
    }
    if (auto d = delegate()) d->tabBarControllerDidSelect(*this, *target);
}
