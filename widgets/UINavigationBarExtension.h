#pragma once
#include <memory>

class UINavigationBar;

// What the app adds to every navigation bar: touches on a bar's empty
// background fall through to what lies behind it, and any bar can carry one
// object.
class UINavigationBarExtension {
public:
    // Turned on once at start-up; covers every bar, kit screens' included.
    static void enableBackgroundTouchPassThrough();

    // A strong carried object, released with the bar. Nothing reads it.
    static std::shared_ptr<void> responderDelegate(const UINavigationBar& bar);
    static void setResponderDelegate(UINavigationBar& bar, std::shared_ptr<void> object);
};
