/*
 * Creates tab bar items and updates their selected image. A change to the selected image notifies
 * observers only when it actually differs.
 */
#include "platform/ui/UITabBarItem.h"

std::shared_ptr<UITabBarItem> UITabBarItem::create(const QString& title, const UIImage& image,
                                                   const UIImage& selectedImage) {
    auto item = std::make_shared<UITabBarItem>(Key{});
    item->setTitle(title);
    item->setImage(image);
    // The field is assigned directly, so the selected image sends no change notice during
    // creation.
    item->selectedImage_ = selectedImage;
    return item;
}

void UITabBarItem::setSelectedImage(const UIImage& image) {
    if (image == selectedImage_) return;
    selectedImage_ = image;
    notifyChanged();
}
