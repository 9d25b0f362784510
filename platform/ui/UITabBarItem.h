#pragma once
#include "platform/ui/UIBarItem.h"

// A tab's entry in the tab bar: title, image and the image shown while the tab
// is selected. Images marked alwaysOriginal keep their colours; others are
// drawn in the bar's tint (selected) or its unselected tint.
class UITabBarItem : public UIBarItem {
public:
    static std::shared_ptr<UITabBarItem> create(const QString& title = {}, const UIImage& image = {},
                                                const UIImage& selectedImage = {});

    // Falls back to image() when unset.
    UIImage selectedImage() const { return selectedImage_.isNull() ? image() : selectedImage_; }
    void setSelectedImage(const UIImage& image);

private:
    struct Key {};

public:
    explicit UITabBarItem(Key) {}

private:
    UIImage selectedImage_;
};
