#pragma once
#include <memory>

class UINavigationController;
class UIViewController;

// The bars around a full-screen picture page: hidden as it appears, back as
// it goes, on the stack it was shown in even once it has been popped off.
class BarlessPage {
public:
    // Status and navigation bars hidden; the page's stack kept for the way out.
    void hideBars(UIViewController& page);
    // The navigation bar back on the page's stack (or the one kept), then the status bar.
    void restoreBars(UIViewController& page);

private:
    std::weak_ptr<UINavigationController> stack_;
};
