/*
 * Builds a bar item whose button shows a named picture normally and, while pressed, the same
 * picture with a colour laid over its shading. The highlighted picture is made once, when the item
 * is built, by UIImageColor's overlay tint.
 */
#include "widgets/UIBarButtonItemTinted.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "widgets/UIImageColor.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<UIBarButtonItem> UIBarButtonItemTinted::barButtonItemWithSize(
    CGSize size, std::weak_ptr<const void> target, std::function<void()> selector, const QString& ImgName,
    const UIColor& hlImageColor) {
    auto button = UIButton::create(CGRect(0, 0, size.width, size.height));
    const UIImage image = UIImageExtension::imageWithName(ImgName);
    button->setImage(image, UIControlState::normal);
    // A missing picture gives an empty tinted picture too, as the tint returns nothing for a null
    // image.
    button->setImage(UIImageColor::imageWithGradientTintColor(image, hlImageColor),
                     UIControlState::highlighted);
    // A null selector attaches no handler.
    if (selector) {
        button->addTarget(
            std::move(target), [selector = std::move(selector)](UIControl&) { selector(); },
            UIControlEvent::touchUpInside);
    }
    return UIBarButtonItem::createWithCustomView(button);
}
