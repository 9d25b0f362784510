#pragma once
#include "platform/geometry/CGFloat.h"

#include <functional>
#include <memory>

class QString;
class UIBarButtonItem;

// Navigation-bar items made from pictures, and spacers that shift items.
class UIBarButtonItemExtension {
public:
    static constexpr CGFloat buttonSide = 45;
    static constexpr CGFloat imageInset = 5;

    // A 45 x 45 button inside the item, its pictures inset by 5 and both made
    // by UIImageExtension::scaleWithImageName at `imageScale`. The action
    // runs on touch-up-inside while `target` lives.
    static std::shared_ptr<UIBarButtonItem> itemWithImageName(const QString& imageName,
                                                              const QString& highImageName,
                                                              std::weak_ptr<const void> target,
                                                              std::function<void()> action,
                                                              double imageScale);
    template <class T>
    static std::shared_ptr<UIBarButtonItem> itemWithImageName(const QString& imageName,
                                                              const QString& highImageName,
                                                              const std::shared_ptr<T>& target,
                                                              void (T::*method)(), double imageScale) {
        std::weak_ptr<T> weak = target;
        return itemWithImageName(
            imageName, highImageName, std::weak_ptr<const void>(target),
            [weak, method] {
                if (auto t = weak.lock()) (t.get()->*method)();
            },
            imageScale);
    }

    // A fixed space; a negative width pulls the next item toward the edge.
    static std::shared_ptr<UIBarButtonItem> itemFixedSpaceWith(CGFloat width);

    // A button with the two named pictures as backgrounds (normal and
    // highlighted), sized to the normal background.
    static std::shared_ptr<UIBarButtonItem> itemWithImageName(const QString& imageName,
                                                              const QString& highImageName,
                                                              std::weak_ptr<const void> target,
                                                              std::function<void()> action);
    // A flexible space of that width.
    static std::shared_ptr<UIBarButtonItem> itemFlexibleSpaceWith(CGFloat width);
};
