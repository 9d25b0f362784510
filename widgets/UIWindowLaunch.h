#pragma once
#include <memory>

class UIWindow;

// A ready main window.
class UIWindowLaunch {
public:
    // The screen's bounds, white, key and visible, with the status bar shown
    // in light content.
    static std::shared_ptr<UIWindow> appWindow();
};
