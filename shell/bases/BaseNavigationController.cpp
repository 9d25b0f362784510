/*
 * Creates the tab stacks, applies the bar and bar-button appearance once per process, and
 * decorates every screen pushed above a root. create applies the theme before the first push, so
 * the root's bar already uses it. A push onto a non-empty stack makes a BaseViewController opaque
 * and hides the tab bar. It also installs a fixed space plus an image back item that targets back,
 * which posts kBackNotification before popping.
 */
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/NotificationNames.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/bases/BaseViewController.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIBarButtonItemExtension.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<BaseNavigationController> BaseNavigationController::create(
    std::shared_ptr<UIViewController> root) {
    // Runs before the stack exists, so the appearance is in place before any bar is made.
    applyThemeOnce();
    auto nav = std::shared_ptr<BaseNavigationController>(new BaseNavigationController());
    if (root) nav->pushViewController(root, false);
    return nav;
}

BaseNavigationController::BaseNavigationController() = default;
BaseNavigationController::~BaseNavigationController() = default;

QString BaseNavigationController::backImageName() {
    return QStringLiteral("top_返回_默认");
}
QString BaseNavigationController::backHighlightedImageName() {
    return QStringLiteral("top_返回_点击");
}

void BaseNavigationController::applyThemeOnce() {
    // A plain static flag: only the first call sets the look, and later calls return at once.
    static bool applied = false;
    if (applied) return;
    applied = true;
    setNavigationBarTheme();
    setBarButtonItemTheme();
}

void BaseNavigationController::setNavigationBarTheme() {
    auto& look = UINavigationBar::appearance();
    look.backgroundImage = UIImageExtension::imageWithColor(palette::accent());
    NSTextAttributes title;
    title.foregroundColor = palette::darkInk();
    title.font = textfont::subhead();
    NSShadow shadow;
    // A zero offset keeps the title text flat.
    shadow.shadowOffset = CGSize(0, 0);
    title.shadow = shadow;
    look.titleTextAttributes = title;
}

void BaseNavigationController::setBarButtonItemTheme() {
    NSShadow flat;
    flat.shadowOffset = CGSize(0, 0);
    // One attribute set per control state, differing only in colour.
    auto attributes = [&flat](const UIColor& colour) {
        NSTextAttributes a;
        a.foregroundColor = colour;
        a.font = textfont::callout();
        a.shadow = flat;
        return a;
    };
    UIBarButtonItem::setAppearanceTitleTextAttributes(attributes(palette::highlight()),
                                                      UIControlState::normal);
    UIBarButtonItem::setAppearanceTitleTextAttributes(attributes(palette::warning()),
                                                      UIControlState::highlighted);
    UIBarButtonItem::setAppearanceTitleTextAttributes(attributes(palette::faint()), UIControlState::disabled);
}

void BaseNavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                  bool animated) {
    if (!controller) return;
    // The first push onto an empty stack is the root: it keeps its own left items and the tab bar.
    // Only screens above it are changed.
    if (!viewControllers().empty()) {
        if (auto base = std::dynamic_pointer_cast<BaseViewController>(controller))
            base->setTransparency(false);
        // Set before the push so the tab bar is hidden when the screen appears.
        controller->setHidesBottomBarWhenPushed(true);
        auto self = std::static_pointer_cast<BaseNavigationController>(shared_from_this());
        auto backItem =
            UIBarButtonItemExtension::itemWithImageName(backImageName(), backHighlightedImageName(), self,
                                                        &BaseNavigationController::back, backImageScale);
        // The negative fixed space (backItemSpace, -15) pulls the back image toward the bar's left
        // edge.
        controller->navigationItem()->setLeftBarButtonItems(
            {UIBarButtonItemExtension::itemFixedSpaceWith(backItemSpace), backItem});
    }
    UINavigationController::pushViewController(controller, animated);
}

void BaseNavigationController::back() {
    // Posted before popping, so observers hear of the back tap while the screen is still on the
    // stack. Each loaded BaseViewController observes it and runs its back block.
    NotificationCenter::defaultCenter().post(kBackNotification);
    popViewControllerAnimated(true);
}

void BaseNavigationController::more() {
    popToRootViewControllerAnimated(true);
}
