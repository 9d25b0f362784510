/*
 * Creates the app's main window, shows the status bar in light content, paints the window with the
 * palette's background colour, and makes it key and visible before returning it.
 */
#include "widgets/UIWindowLaunch.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIWindow.h"
#include "widgets/Palette.h"

std::shared_ptr<UIWindow> UIWindowLaunch::appWindow() {
    auto window = UIWindow::create();
    UIApplication& application = UIApplication::sharedApplication();
    application.setStatusBarHidden(false);
    application.setStatusBarStyle(UIStatusBarStyle::lightContent);
    window->setBackgroundColor(palette::background());
    window->makeKeyAndVisible();
    return window;
}
