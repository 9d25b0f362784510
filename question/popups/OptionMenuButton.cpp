/*
 * Makes a fixed 60×20 menu button whose icon is a square as tall as the button, with the title
 * taking the rest of the width. The two rect overrides split any content rect at that square. For
 * a 60-wide content rect, the image is 20×20 at the left and the title starts 20 points in, 40
 * wide.
 */
#include "question/popups/OptionMenuButton.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"

std::shared_ptr<OptionMenuButton> OptionMenuButton::create(const QString& title, const QString& imageName) {
    auto button = std::shared_ptr<OptionMenuButton>(new OptionMenuButton(CGRect(0, 0, width, height)));
    button->setTitle(title, UIControlState::normal);
    textstyle::inverseBody().applyTitle(*button);
    button->setImage(PictureOrPlaceholder::named(imageName, CGSize(height, height)), UIControlState::normal);
    return button;
}

CGRect OptionMenuButton::imageRectForContentRect(const CGRect& contentRect) const {
    const CGFloat side = bounds().size.height;
    return CGRect(contentRect.minX(), contentRect.minY(), side, side);
}

CGRect OptionMenuButton::titleRectForContentRect(const CGRect& contentRect) const {
    const CGFloat side = bounds().size.height;
    return CGRect(contentRect.minX() + side, contentRect.minY(),
                  std::max<CGFloat>(0, contentRect.size.width - side), contentRect.size.height);
}
