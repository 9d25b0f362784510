/*
 * Builds the window's root tab bar. On load it sets the status bar style and the modal transition
 * delegate. It then makes one root screen per entry of tabs() through the type registry, themes
 * its tab item and wraps it in a BaseNavigationController. A name the registry cannot make is
 * replaced by a plain controller, so the tab still appears. present routes every modal through the
 * transition delegate with an over-context or custom style, always animated.
 */
#include "shell/bases/BaseTabBarViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITabBarItem.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/bases/BaseViewController.h"
#include "shell/bases/TransitionDelegate.h"
#include "shell/contracts/ScreenNames.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<BaseTabBarViewController> BaseTabBarViewController::create() {
    return std::shared_ptr<BaseTabBarViewController>(new BaseTabBarViewController());
}

BaseTabBarViewController::BaseTabBarViewController() = default;
BaseTabBarViewController::~BaseTabBarViewController() = default;

const std::vector<BaseTabBarViewController::Tab>& BaseTabBarViewController::tabs() {
    // Built once on first call; the order here is the tab order.
    static const std::vector<Tab> all = {
        {QStringLiteral("主页君"), ScreenNames::home(), QStringLiteral("home_tab_icon_default"),
         QStringLiteral("home_tab_icon_selected")},
        {QStringLiteral("精华"), ScreenNames::essence(), QStringLiteral("Essence_unseleted"),
         QStringLiteral("Essence_seleted")},
        {QStringLiteral("发现"), ScreenNames::discover(), QStringLiteral("discover_tab_icon_default"),
         QStringLiteral("discover_tab_icon_selected")},
        {QStringLiteral("我的"), ScreenNames::mineSpace(), QStringLiteral("myspace_tab_icon_default"),
         QStringLiteral("myspace_tab_icon_selected")},
    };
    return all;
}

void BaseTabBarViewController::viewDidLoad() {
    UITabBarController::viewDidLoad();
    // transitionController_ is set only when this version check passes; otherwise present hands a
    // null delegate to each modal.
    if (UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0"))) {
        UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::lightContent, false);
        transitionController_ = std::make_shared<TransitionDelegate>();
    }
    addChildVCs();
}

void BaseTabBarViewController::addChildVCs() {
    // The base types are registered before any lookup by name below.
    BaseViewController::registerTypes();
    for (const Tab& tab : tabs()) {
        auto root = TypeRegistry::create<UIViewController>(tab.rootTypeName);
        if (!root) {
            // A folder left out of the build: the tab still shows, empty.
            qCWarning(logUi) << "tab root" << tab.rootTypeName << "is not registered; the tab stays empty";
            root = UIViewController::create();
        }
        // Only the discover and my-space roots hide their bars on swipe, and only when they are
        // BaseViewControllers. The flag is set before the root is wrapped in its stack.
        if (tab.rootTypeName == ScreenNames::discover() || tab.rootTypeName == ScreenNames::mineSpace()) {
            if (auto base = std::dynamic_pointer_cast<BaseViewController>(root))
                base->setHidesBarsOnSwipe(true);
        }
        addChildViewController(root, tab.title, tab.imageName, tab.selectedImageName);
    }
}

void BaseTabBarViewController::addChildViewController(const std::shared_ptr<UIViewController>& controller,
                                                      const QString& title, const QString& imageName,
                                                      const QString& selectedImageName) {
    if (!controller) return;
    controller->setTitle(title);
    auto item = controller->tabBarItem();
    // Both images are scaled by tabImageScale (0.45).
    item->setImage(UIImageExtension::scaleWithImageName(imageName, tabImageScale));
    item->setTitle(title);
    NSTextAttributes normal;
    normal.foregroundColor = palette::tabTitle();
    normal.font = UIFont::systemFontOfSize(tabTitleFontSize);
    item->setTitleTextAttributes(normal, UIControlState::normal);
    NSTextAttributes selected;
    selected.foregroundColor = palette::accent();
    item->setTitleTextAttributes(selected, UIControlState::selected);
    UIImage selectedImage = UIImageExtension::scaleWithImageName(selectedImageName, tabImageScale);
    // Always-original draws the selected icon in its own colours instead of the tab bar's tint.
    if (UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("7.0")))
        selectedImage = selectedImage.imageWithRenderingMode(UIImageRenderingMode::alwaysOriginal);
    item->setSelectedImage(selectedImage);
    // The stack pushes controller as its root, so controller gets no back item and keeps the tab
    // bar.
    auto nav = BaseNavigationController::create(controller);
    // The tab bar shows the stack's item: it is the root's.
    nav->setTabBarItem(item);
    UITabBarController::addChildViewController(nav);
}

void BaseTabBarViewController::present(const std::shared_ptr<UIViewController>& controller, bool /*animated*/,
                                       Completion completion) {
    if (!controller) return;
    controller->setTransitioningDelegate(transitionController_);
    // Over-current-context leaves the presenter's views in place behind the sliding screen; older
    // systems use the custom style.
    controller->setModalPresentationStyle(
        UIDevice::currentDevice().systemVersionAtLeast(QStringLiteral("8.0"))
            ? UIModalPresentationStyle::overCurrentContext
            : UIModalPresentationStyle::custom);
    // The caller's animated flag is ignored: presentation is always animated so the slide runs.
    UITabBarController::present(controller, true, std::move(completion));
}
