/*
 * Sends every controller transition through UIView::animate with no delay and an ease in-out
 * curve, so all of them share one timing.
 */
#include "platform/ui/ControllerAnimation.h"

#include "platform/ui/UIView.h"

namespace controller_animation {

void animate(double duration, std::function<void()> changes, std::function<void(bool finished)> completion) {
    UIView::animate(duration, 0, UIViewAnimationOptions::curveEaseInOut, changes, std::move(completion));
}

}  // namespace controller_animation
