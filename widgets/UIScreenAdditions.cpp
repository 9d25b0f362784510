/*
 * Point sizes come from the main screen's native pixel bounds divided by its scale.
 */
#include "widgets/UIScreenAdditions.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"

float UIScreenAdditions::screenWidth() {
    const UIScreen& screen = UIScreen::mainScreen();
    return float(screen.nativeBounds().size.width / screen.scale());
}

float UIScreenAdditions::screenHeight() {
    const UIScreen& screen = UIScreen::mainScreen();
    float height = float(screen.nativeBounds().size.height / screen.scale());
    // Example: native height 1334 at scale 2 gives 667, and under a 40 pt status bar the result is
    // 647.
    if (UIApplication::sharedApplication().statusBarHeight() > 20) height -= 20;
    return height;
}

bool UIScreenAdditions::isRetina() {
    return scale() >= 2;
}

CGFloat UIScreenAdditions::scale() {
    return UIScreen::mainScreen().scale();
}
