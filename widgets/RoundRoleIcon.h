#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/ui/UIImage.h"

#include <memory>

class UIButton;

// The round role picture of the reward cards: a white disc with a white rim
// behind, the picture 8 pt smaller in a 2 pt accent ring in front.
class RoundRoleIcon {
public:
    // A button of `frame` with the disc behind and "ic_answer_photo_default"
    // circled in front.
    static std::shared_ptr<UIButton> button(const CGRect& frame);
    // `picture` fitted to the button's width less 8 pt, in the accent ring.
    static UIImage circled(const UIImage& picture, CGFloat buttonWidth);
};
