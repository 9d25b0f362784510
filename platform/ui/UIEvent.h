#pragma once
#include "platform/ui/UIResponder.h"

// A touch event: the touches that changed, and when.
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(UITouches touches, double timestamp) : touches_(std::move(touches)), timestamp_(timestamp) {}
    const UITouches& allTouches() const { return touches_; }
    double timestamp() const { return timestamp_; }

private:
    UITouches touches_;
    double timestamp_ = 0;
};
