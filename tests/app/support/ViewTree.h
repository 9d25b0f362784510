#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class UIView;
class UIViewController;
class UIWindow;

// Generic looks into a running app's views and screens, for tests that must
// not know the screens' classes.
namespace view_tree {

// Every view under `root` (itself included), depth first, back to front.
void forEach(UIView& root, const std::function<void(UIView&)>& visit);

template <class T>
std::vector<std::shared_ptr<T>> findAll(UIView& root) {
    std::vector<std::shared_ptr<T>> found;
    forEach(root, [&found](UIView& view) {
        if (auto* match = dynamic_cast<T*>(&view))
            found.push_back(std::static_pointer_cast<T>(match->sharedView()));
    });
    return found;
}

// The screen the user looks at: the top of the selected tab's stack, or the
// topmost presented screen above it.
std::shared_ptr<UIViewController> visibleScreen(UIWindow& window);
// The root screen of the first tab's stack, null without a tab shell.
std::shared_ptr<UIViewController> firstTabRoot(UIWindow& window);
// The registered name of a controller's class, else its C++ name.
QString screenName(const UIViewController& controller);
// The same for a view.
QString typeName(const UIView& view);

}  // namespace view_tree
