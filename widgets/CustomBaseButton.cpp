/*
 * The factory constructs through the protected constructor and hands back a shared pointer, as
 * every widget here does.
 */
#include "widgets/CustomBaseButton.h"

std::shared_ptr<CustomBaseButton> CustomBaseButton::create(const CGRect& frame) {
    return std::shared_ptr<CustomBaseButton>(new CustomBaseButton(frame));
}
