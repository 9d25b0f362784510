#include "platform/ui/ControllerAnimation.h"

#include "platform/foundation/MainQueue.h"

namespace controller_animation {

void animate(double duration, std::function<void()> changes, std::function<void(bool finished)> completion) {
    if (changes) changes();
    if (!completion) return;
    if (duration <= 0) {
        MainQueue::async([completion] { completion(true); });
    } else {
        MainQueue::after(duration, [completion] { completion(true); });
    }
}

}  // namespace controller_animation
