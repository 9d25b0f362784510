/*
 * Wraps picture buttons in navigation-bar items and makes fixed and flexible spacers. The first
 * itemWithImageName draws both pictures through UIImageExtension's scaled-picture cache into a
 * fixed 45 x 45 button, while the second uses the pictures unscaled as backgrounds and sizes the
 * button to the normal one. Both attach the action as a touch-up-inside handler and hand the
 * button to the item as its custom view.
 */
#include "widgets/UIBarButtonItemExtension.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<UIBarButtonItem> UIBarButtonItemExtension::itemWithImageName(const QString& imageName,
                                                                             const QString& highImageName,
                                                                             std::weak_ptr<const void> target,
                                                                             std::function<void()> action,
                                                                             double imageScale) {
    auto button = UIButton::create(CGRect(0, 0, buttonSide, buttonSide));
    // The 5 pt inset on every side leaves the picture a 35 x 35 box inside the 45 x 45 button.
    button->setImageEdgeInsets(UIEdgeInsets(imageInset, imageInset, imageInset, imageInset));
    const float scale = float(imageScale);
    // A missing name gives an empty picture, since the cached resize returns nothing for a null
    // source.
    button->setImage(UIImageExtension::scaleWithImageName(imageName, scale), UIControlState::normal);
    button->setImage(UIImageExtension::scaleWithImageName(highImageName, scale), UIControlState::highlighted);
    // A null action attaches no handler, so the button shows its pictures and does nothing on
    // touch.
    if (action) {
        // The target goes in as a weak pointer, so the item does not keep it alive.
        button->addTarget(
            std::move(target), [action = std::move(action)](UIControl&) { action(); },
            UIControlEvent::touchUpInside);
    }
    return UIBarButtonItem::createWithCustomView(button);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItemExtension::itemFixedSpaceWith(CGFloat width) {
    return UIBarButtonItem::fixedSpace(width);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItemExtension::itemWithImageName(const QString& imageName,
                                                                             const QString& highImageName,
                                                                             std::weak_ptr<const void> target,
                                                                             std::function<void()> action) {
    auto button = UIButton::create();
    const UIImage background = UIImageExtension::imageWithName(imageName);
    button->setBackgroundImage(background, UIControlState::normal);
    button->setBackgroundImage(UIImageExtension::imageWithName(highImageName), UIControlState::highlighted);
    // The frame follows the normal background's size alone; the highlighted picture is stretched
    // or cut to fit it.
    const CGSize size = background.size();
    button->setFrame(CGRect(0, 0, size.width, size.height));
    if (action) {
        button->addTarget(
            std::move(target), [action = std::move(action)](UIControl&) { action(); },
            UIControlEvent::touchUpInside);
    }
    return UIBarButtonItem::createWithCustomView(button);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItemExtension::itemFlexibleSpaceWith(CGFloat width) {
    auto item = UIBarButtonItem::flexibleSpace();
    // The flexible space is made first and only then given its width.
    item->setWidth(width);
    return item;
}
