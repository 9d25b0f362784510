/*
 * Walks the app's views and screens: forEach visits a view tree depth-first, each parent before
 * its children, and visibleScreen follows tab and navigation containers down to their shown child
 * and on through presented screens. screenName and typeName give a type's registered name and fall
 * back to its demangled C++ name.
 */
#include "tests/app/support/ViewTree.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>

namespace view_tree {

void forEach(UIView& root, const std::function<void(UIView&)>& visit) {
    visit(root);
    // A copy: a visit may change the tree.
    const auto children = root.subviews();
    for (const auto& child : children) forEach(*child, visit);
}

namespace {

std::shared_ptr<UIViewController> innermostScreen(std::shared_ptr<UIViewController> controller) {
    // At most 32 levels, so a chain of containers that leads back on itself cannot loop; at the
    // cap the controller reached so far is returned.
    for (int depth = 0; controller && depth < 32; ++depth) {
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(controller)) {
            auto selected = tabs->selectedViewController();
            // A tab bar with nothing selected, or a stack with no top, counts as the screen
            // itself.
            if (!selected) return controller;
            controller = selected;
        } else if (auto nav = std::dynamic_pointer_cast<UINavigationController>(controller)) {
            auto top = nav->topViewController();
            if (!top) return controller;
            controller = top;
        } else {
            return controller;
        }
    }
    return controller;
}

}  // namespace

std::shared_ptr<UIViewController> firstTabRoot(UIWindow& window) {
    auto shell = std::dynamic_pointer_cast<UITabBarController>(window.rootViewController());
    if (!shell || shell->viewControllers().empty()) return nullptr;
    auto nav = std::dynamic_pointer_cast<UINavigationController>(shell->viewControllers().front());
    // Null when the root is not a tab bar, its first tab is not a navigation stack, or that stack
    // is empty.
    return nav && !nav->viewControllers().empty() ? nav->viewControllers().front() : nullptr;
}

std::shared_ptr<UIViewController> visibleScreen(UIWindow& window) {
    auto screen = innermostScreen(window.rootViewController());
    // Presented screens hang off the root or off any screen of the chain.
    auto presenter = window.rootViewController();
    // A presenter with nothing presented may still hold a child that presents: with a tab bar at
    // the root and a page on its first stack showing a login, the first pass moves to the page and
    // the second finds the login as the screen.
    for (int depth = 0; presenter && depth < 32; ++depth) {
        auto presented = presenter->presentedViewController();
        if (!presented) {
            auto inner = innermostScreen(presenter);
            // The inequality keeps the loop from landing on the same presenter again.
            if (inner && inner != presenter && inner->presentedViewController()) {
                presenter = inner;
                continue;
            }
            break;
        }
        screen = innermostScreen(presented);
        presenter = presented;
    }
    return screen;
}

namespace {

QString registeredOrCppName(const std::type_info& type) {
    const QString registered = TypeRegistry::nameOf(std::type_index(type));
    // A null name means the type is not registered.
    if (!registered.isNull()) return registered;
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free; when demangling fails the
    // mangled name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

}  // namespace

QString screenName(const UIViewController& controller) {
    // typeid of a reference to a polymorphic object names its dynamic type, so a subclass's own
    // name is returned.
    return registeredOrCppName(typeid(controller));
}

QString typeName(const UIView& view) {
    return registeredOrCppName(typeid(view));
}

}  // namespace view_tree
