/*
 * Builds round role buttons: a background-coloured disc image behind and a resized, accent-ringed
 * circled picture in front.
 */
#include "widgets/RoundRoleIcon.h"

#include "platform/ui/UIButton.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<UIButton> RoundRoleIcon::button(const CGRect& frame) {
    auto icon = UIButton::create(frame);
    const CGSize size = frame.size;
    // A 1 px background-coloured image is stretched to the frame and cut into a circle with a 2 pt
    // rim of the same colour.
    icon->setBackgroundImage(
        UIImageExtension::circleImageWithImage(
            UIImageExtension::reSizeImage(UIImageExtension::Image1PxWithColor(palette::background()), size),
            2, palette::background()),
        UIControlState::normal);
    icon->setImage(
        circled(PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"), size), size.width),
        UIControlState::normal);
    return icon;
}

UIImage RoundRoleIcon::circled(const UIImage& picture, CGFloat buttonWidth) {
    // E.g. a button width of 60 gives a 52×52 picture.
    const CGFloat inner = buttonWidth - 8;
    return UIImageExtension::circleImageWithImage(
        UIImageExtension::reSizeImage(picture, CGSize(inner, inner)), 2, palette::accent());
}
