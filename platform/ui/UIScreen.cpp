/*
 * Holds one shared screen size and scale, whose setters ignore non-positive values.
 */
#include "platform/ui/UIScreen.h"

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}

void UIScreen::setSize(CGSize size) {
    if (size.width > 0 && size.height > 0) size_ = size;
}

void UIScreen::setScale(CGFloat scale) {
    if (scale > 0) scale_ = scale;
}

void UIScreen::resetToDefault() {
    size_ = CGSize(375, 667);
    scale_ = 2;
}
